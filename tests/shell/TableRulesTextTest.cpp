// The rule of each table option is told the same way in the game's help and in the README.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "interaction/TableRulesText.h"

namespace {

TEST(TableRulesText, EveryOptionsRuleStandsInTheReadmeWordForWord) {
    std::ifstream in("README.md");  // the tests run from the project's folder
    ASSERT_TRUE(in) << "README.md not found";
    const std::string readme((std::istreambuf_iterator<char>(in)), {});
    for (const rules::TableRules& set :
         {rules::TableRules::original(), rules::TableRules::common()})
        for (const std::string& text : settings::ruleTexts(set))
            EXPECT_NE(readme.find(text), std::string::npos) << "not in the README: " << text;
}

}  // namespace
