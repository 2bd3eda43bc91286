// Text from a file in a log line: quoted, unable to start a line of its own, and short.
#include <gtest/gtest.h>

#include "platform/Log.h"

namespace {

TEST(QuoteForLog, EscapesWhatCouldForgeOrGarbleALine) {
    const struct {
        std::string text;
        const char* quoted;
    } cases[] = {
        {"GUEST", R"("GUEST")"},
        {"two\nlines\r", R"("two\nlines\x0d")"},
        {"say \"hi\" \\ tab\t", R"("say \"hi\" \\ tab\t")"},
        {"\x1b[2Jcleared", R"("\x1b[2Jcleared")"},
        {std::string("nul\0byte", 8), R"("nul\x00byte")"},
        {"caf\xc3\xa9", R"("caf\xc3\xa9")"},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::quoteForLog(c.text), c.quoted) << c.text;
}

TEST(QuoteForLog, CutsLongTextAfter200BytesAndSaysSo) {
    EXPECT_EQ(eng::quoteForLog(std::string(200, 'x')), "\"" + std::string(200, 'x') + "\"");
    EXPECT_EQ(eng::quoteForLog(std::string(4 << 20, 'x')), "\"" + std::string(200, 'x') + "\"...");
}

}  // namespace
