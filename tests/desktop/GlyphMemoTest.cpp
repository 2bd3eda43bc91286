// A picture painted a band at a time through the memo renders each of its texts once, with
// the very pixels of rendering it every time; the memo never holds more than it may.
#include <gtest/gtest.h>

#include <map>

#include "art/Art.h"
#include "art/GlyphMemo.h"
#include "platform/sdl/Fonts.h"

namespace {

using eng::art::Canvas;
using eng::art::Face;
using eng::art::GlyphMask;

// The real fonts, counting what is asked of them.
struct CountingFonts : eng::art::GlyphSource {
    int textWidth(Face face, int size, const std::string& text) override {
        ++widths;
        return fonts.textWidth(face, size, text);
    }
    bool render(Face face, int size, const std::string& text, GlyphMask& out) override {
        ++renders[text + "@" + std::to_string(size)];
        return fonts.render(face, size, text, out);
    }
    eng::sdl::Fonts fonts;
    int widths = 0;
    std::map<std::string, int> renders;
};

std::vector<std::uint32_t> paintInBands(eng::art::GlyphSource& glyphs, const std::string& name,
                                        int w, int h, int bandRows) {
    eng::art::ArtPainter painter(glyphs);
    std::vector<std::uint32_t> px(std::size_t(w) * h);
    for (int row = 0; row < h; row += bandRows) {
        const int rows = std::min(bandRows, h - row);
        Canvas band(w, h, row, rows);
        painter.paint(name, band);
        band.toArgb32(px.data() + std::size_t(row) * w, row, rows);
    }
    return px;
}

TEST(GlyphMemo, BandedPicturesRenderEachTextOnceWithTheSamePixels) {
    // The logo draws its "29" nine times (a shadow) and has a second text; the card back and
    // the court card draw text too.
    for (const char* name : {"logo", "back5", "king_01"}) {
        CountingFonts direct, remembered;
        const std::vector<std::uint32_t> expected = paintInBands(direct, name, 240, 180, 20);
        eng::art::GlyphMemo memo(remembered, 1u << 20);
        EXPECT_EQ(paintInBands(memo, name, 240, 180, 20), expected) << name;
        ASSERT_FALSE(remembered.renders.empty()) << name << " draws no text";
        for (const auto& [text, times] : remembered.renders)
            EXPECT_EQ(times, 1) << name << ": " << text << " rendered again";
        EXPECT_GT(direct.renders.begin()->second, 1) << name << " is painted in one band";
    }
}

TEST(GlyphMemo, KeepsNoMoreThanItsCapAndRendersAgainWhatItLetGo) {
    CountingFonts fonts;
    GlyphMask first, mask;
    ASSERT_TRUE(fonts.render(Face::Sans, 40, "Twenty", first));
    fonts.renders.clear();
    const std::size_t cap = first.alpha.size();  // room for that one alone
    eng::art::GlyphMemo memo(fonts, cap);
    ASSERT_TRUE(memo.render(Face::Sans, 40, "Twenty", mask));
    EXPECT_EQ(mask.alpha, first.alpha);
    ASSERT_TRUE(memo.render(Face::Sans, 40, "Nine", mask));
    EXPECT_LE(memo.bytes(), cap);
    ASSERT_TRUE(memo.render(Face::Sans, 40, "Twenty", mask));
    EXPECT_EQ(mask.alpha, first.alpha);
    EXPECT_EQ(fonts.renders["Twenty@40"], 2);
    // A mask larger than the cap is handed out but not kept.
    ASSERT_TRUE(memo.render(Face::SansBold, 200, "Twenty-nine", mask));
    EXPECT_LE(memo.bytes(), cap);
    memo.forget();
    EXPECT_EQ(memo.bytes(), 0u);
    ASSERT_TRUE(memo.render(Face::Sans, 40, "Nine", mask));
    EXPECT_EQ(fonts.renders["Nine@40"], 2);
}

}  // namespace
