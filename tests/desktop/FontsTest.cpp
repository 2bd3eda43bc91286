// One open font per face serves every size: text asked for at a size after other sizes comes
// out as from a font opened at that size alone.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/sdl/Fonts.h"

namespace {

using eng::art::Face;
using eng::art::GlyphMask;

TEST(Fonts, EachSizeAfterOtherSizesRendersAsAFontOpenedAtThatSize) {
    struct Ask {
        Face face;
        int size;
    };
    const std::string text = "Zarazo bids 17 ♠";
    eng::sdl::Fonts shared;
    if (!shared.available(Face::Sans) || !shared.available(Face::SansBold))
        GTEST_SKIP() << "the DejaVu fonts are not installed";
    // Up, down, back to an earlier size, and across faces in between.
    for (Ask ask : {Ask{Face::Sans, 14}, Ask{Face::Sans, 40}, Ask{Face::SansBold, 22},
                    Ask{Face::Sans, 14}, Ask{Face::Sans, 9}, Ask{Face::SansBold, 40}}) {
        eng::sdl::Fonts alone;
        GlyphMask got, want;
        ASSERT_TRUE(shared.render(ask.face, ask.size, text, got));
        ASSERT_TRUE(alone.render(ask.face, ask.size, text, want));
        EXPECT_EQ(got.width, want.width) << ask.size;
        EXPECT_EQ(got.height, want.height) << ask.size;
        EXPECT_TRUE(got.alpha == want.alpha) << ask.size;
        EXPECT_EQ(shared.textWidth(ask.face, ask.size, text), want.width) << ask.size;
    }
}

// How many times a file whose name ends with `name` is mapped into this process.
int mappingsOf(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);)
        if (line.size() >= name.size() &&
            line.compare(line.size() - name.size(), name.size(), name) == 0)
            ++count;
    return count;
}

TEST(Fonts, TwoAtOnceReadOneMappingOfEachFontFile) {
    auto first = std::make_unique<eng::sdl::Fonts>();
    if (!first->available(Face::Sans)) GTEST_SKIP() << "the DejaVu fonts are not installed";
    if (mappingsOf("/DejaVuSans.ttf") != 1) GTEST_SKIP() << "the font file is not mapped here";
    {
        eng::sdl::Fonts second;  // as the picture worker's
        GlyphMask got;
        ASSERT_TRUE(second.render(Face::Sans, 20, "Your turn", got));
        EXPECT_EQ(mappingsOf("/DejaVuSans.ttf"), 1);
    }
    // The first still reads the file after the second is gone.
    GlyphMask got;
    EXPECT_TRUE(first->render(Face::Sans, 20, "Your turn", got));
    EXPECT_GT(got.width, 0);
    first.reset();
    EXPECT_EQ(mappingsOf("/DejaVuSans.ttf"), 0);
}

}  // namespace
