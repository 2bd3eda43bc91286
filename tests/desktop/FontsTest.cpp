// One open font per face serves every size: text asked for at a size after other sizes comes
// out as from a font opened at that size alone.
#include <gtest/gtest.h>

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

}  // namespace
