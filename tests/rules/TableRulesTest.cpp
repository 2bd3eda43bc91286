// The rule set's names: what the command line, the files and the records read and write.
#include <gtest/gtest.h>

#include <string>

#include "rules/TableRules.h"

namespace {

using namespace rules;

TEST(TableRules, TextReadsBackAsTheSameRules) {
    // A default rule set equals the original one, so each of these differs from it just in the
    // options set here.
    TableRules mixed;
    mixed.auction = AuctionRule::PassFinal;
    mixed.pair = true;
    TableRules trumpOnly;
    trumpOnly.trumpShown = TrumpShownRule::OnRequest;
    for (const TableRules& each :
         {TableRules::original(), TableRules::common(), mixed, trumpOnly}) {
        const std::string text = describe(each);
        // The parsed result is optional; a refused text compares unequal to the rules and fails
        // here too.
        ASSERT_EQ(parseTableRules(text), each) << text;
    }
    EXPECT_EQ(describe(TableRules::original()), "original");
    EXPECT_EQ(describe(TableRules::common()), "common");
    // A set that matches no named one is written as its changed options alone.
    EXPECT_EQ(describe(mixed), "auction=pass-final,pair=on");
}

TEST(TableRules, AListSetsOnlyTheOptionsItNames) {
    // The options may come in an order other than the one describe() writes; those not named keep
    // their original values.
    const auto rules = parseTableRules("double=on,dealer=in-turn");
    ASSERT_TRUE(rules);
    EXPECT_TRUE(rules->doubling);
    EXPECT_EQ(rules->dealer, DealerRule::InTurn);
    EXPECT_EQ(rules->auction, AuctionRule::Open);
    EXPECT_FALSE(rules->pair);
    EXPECT_EQ(rules->trumpShown, TrumpShownRule::Automatic);
    // Naming all five options gives the same rules as the name "common".
    EXPECT_EQ(parseTableRules("auction=pass-final,dealer=in-turn,pair=on,double=on,"
                              "trump=on-request"),
              TableRules::common());
}

TEST(TableRules, UnknownOrRepeatedOptionsAreRefused) {
    // Names and values must match exactly, including case. A stray comma counts as an unknown
    // option, and a repeat is refused instead of letting the later value win.
    for (const char* text :
         {"", "Original", "pair", "pair=", "pair=yes", "colour=on", "auction=closed",
          "pair=on,pair=off", "pair=on,", ",pair=on", "pair=on,,double=on", "trump=on request"})
        EXPECT_FALSE(parseTableRules(text)) << text;
}

}  // namespace
