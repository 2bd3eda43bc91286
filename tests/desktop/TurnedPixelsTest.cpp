// Pictures turned from their 8-bit pixels look as the painter's own turned canvas does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "art/Art.h"
#include "art/TurnedPixels.h"
#include "platform/sdl/Fonts.h"

namespace {

using eng::art::Canvas;

int channel(std::uint32_t p, int shift) {
    return int((p >> shift) & 255u);
}

TEST(TurnedPixels, MatchTheTurnedCanvas) {
    // Card faces, a back with text and a court figure; small and large, both ways, past a
    // quarter turn, and none at all.
    struct Case {
        const char* name;
        int w, h;
        float degrees;
    };
    eng::sdl::Fonts fonts;
    eng::art::ArtPainter painter(fonts);
    for (const Case& c : {Case{"front_02_1", 40, 56, 20}, Case{"back5", 90, 126, -35},
                          Case{"king_01", 120, 168, 7.5f}, Case{"front_02_1", 61, 85, 123},
                          Case{"back5", 30, 42, 0}, Case{"panel", 200, 90, -170}}) {
        Canvas upright(c.w, c.h);
        ASSERT_TRUE(painter.paint(c.name, upright));
        const Canvas canvasTurned = upright.turned(c.degrees);
        const std::vector<std::uint32_t> expected = canvasTurned.toArgb32();
        std::vector<std::uint32_t> got;
        int w = 0, h = 0;
        eng::art::turnPixels(upright.toArgb32().data(), c.w, c.h, c.degrees, got, w, h);
        ASSERT_EQ(w, canvasTurned.width()) << c.name;
        ASSERT_EQ(h, canvasTurned.height()) << c.name;
        ASSERT_EQ(got.size(), expected.size());
        // Alpha within a step or two everywhere; colour where the pixel is solid enough to
        // show it (a nearly clear pixel's colour is rounding noise).
        int worstAlpha = 0, worstColour = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            worstAlpha =
                std::max(worstAlpha, std::abs(channel(got[i], 24) - channel(expected[i], 24)));
            if (channel(expected[i], 24) < 64) continue;
            for (int shift : {0, 8, 16})
                worstColour = std::max(
                    worstColour, std::abs(channel(got[i], shift) - channel(expected[i], shift)));
        }
        EXPECT_LE(worstAlpha, 3) << c.name << " at " << c.degrees;
        EXPECT_LE(worstColour, 6) << c.name << " at " << c.degrees;
    }
}

TEST(TurnedPixels, NoTurnKeepsEveryPixelAndAQuarterTurnMovesTheCornerRound) {
    // A 4x3 picture, blue with a red top left corner and a clear bottom right one.
    std::vector<std::uint32_t> src(12, 0xFF0000FFu);
    src[0] = 0xFFFF0000u;
    src[11] = 0;
    std::vector<std::uint32_t> out;
    int w = 0, h = 0;
    eng::art::turnPixels(src.data(), 4, 3, 0, out, w, h);
    ASSERT_EQ(w, 4 + 2);
    ASSERT_EQ(h, 3 + 2);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(out[std::size_t(y + 1) * w + x + 1], src[std::size_t(y) * 4 + x])
                << x << "," << y;
    EXPECT_EQ(out[0], 0u);  // the margin is clear
    // Turned clockwise the red corner is at the top right, the clear one at the bottom left.
    eng::art::turnPixels(src.data(), 4, 3, 90, out, w, h);
    int redX = -1, redY = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (channel(out[std::size_t(y) * w + x], 16) > 200) redX = x, redY = y;
    EXPECT_GT(redX, w / 2);
    EXPECT_LT(redY, h / 2);
    EXPECT_EQ(out[std::size_t(h - 2) * w + 1] >> 24, 0u);
}

TEST(TurnedPixels, PixelsOfAnotherSizeAreShownAtTheSizeAskedFor) {
    // 80x60, red on the left half and blue on the right, shown at 40x30.
    std::vector<std::uint32_t> src(80 * 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            src[std::size_t(y) * 80 + x] = x < 40 ? 0xFFFF0000u : 0xFF0000FFu;
    std::vector<std::uint32_t> out;
    int w = 0, h = 0, wantW = 0, wantH = 0;
    for (float degrees : {0.0f, 25.0f}) {
        eng::art::turnPixels(src.data(), 80, 60, 40, 30, degrees, out, w, h);
        eng::art::turnedSize(40, 30, degrees, wantW, wantH);
        EXPECT_EQ(w, wantW);
        EXPECT_EQ(h, wantH);
        EXPECT_EQ(out[0] >> 24, 0u) << degrees;  // the corner is clear
    }
    // Unturned, the halves meet in the middle of the 40 shown columns (after the margin).
    eng::art::turnPixels(src.data(), 80, 60, 40, 30, 0, out, w, h);
    for (int x : {2, 10, 19}) EXPECT_EQ(out[std::size_t(15) * w + 1 + x], 0xFFFF0000u) << x;
    for (int x : {21, 30, 38}) EXPECT_EQ(out[std::size_t(15) * w + 1 + x], 0xFF0000FFu) << x;
    EXPECT_EQ(out[std::size_t(15) * w + w - 1] >> 24, 0u);
}

// A straight-alpha p over an opaque background pixel, rounded per channel.
std::uint32_t over(std::uint32_t p, std::uint32_t below) {
    const int a = channel(p, 24);
    std::uint32_t out = 0xFF000000u;
    for (int shift : {16, 8, 0})
        out |=
            std::uint32_t((channel(p, shift) * a + channel(below, shift) * (255 - a) + 127) / 255)
            << shift;
    return out;
}

TEST(TurnedPixels, DrawnStraightIntoAnOutputTheyLookAsTheTurnedPictureLaidOverIt) {
    // A court card and a corner index, at their size and from pixels of another, turned a
    // little and a lot, plain and tinted half transparent, onto a background of two colours;
    // drawn whole and a band at a time (as a frame's changed parts are).
    struct Case {
        const char* name;
        int srcW, srcH, w, h;
        float degrees;
        std::uint32_t tint;
    };
    eng::sdl::Fonts fonts;
    eng::art::ArtPainter painter(fonts);
    constexpr int kW = 200, kH = 220, kLeft = 13, kTop = 9;
    for (const Case& c : {Case{"king_01", 120, 168, 120, 168, 7.5f, 0xFFFFFFFFu},
                          Case{"king_01", 120, 168, 96, 134, -140, 0xFFFFFFFFu},
                          Case{"10_black_n", 37, 41, 37, 41, 0.3f, 0xFFFFFFFFu},
                          Case{"front_02_1", 61, 85, 80, 112, 33, 0x80C0FF40u}}) {
        Canvas upright(c.srcW, c.srcH);
        ASSERT_TRUE(painter.paint(c.name, upright));
        const std::vector<std::uint32_t> src = upright.toArgb32();
        std::vector<std::uint32_t> background(std::size_t(kW) * kH);
        for (std::size_t i = 0; i < background.size(); ++i)
            background[i] = (i / 7) % 2 ? 0xFF205030u : 0xFFD0C0A0u;
        // Expected: the turned picture, tinted, laid over the background.
        std::vector<std::uint32_t> turned;
        int tw = 0, th = 0;
        eng::art::turnPixels(src.data(), c.srcW, c.srcH, c.w, c.h, c.degrees, turned, tw, th);
        std::vector<std::uint32_t> expected = background;
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x) {
                std::uint32_t p = turned[std::size_t(y) * tw + x];
                std::uint32_t tinted = std::uint32_t(channel(p, 24) * channel(c.tint, 24) / 255)
                                       << 24;
                for (int shift : {16, 8, 0})
                    tinted |= std::uint32_t(channel(p, shift) * channel(c.tint, shift) / 255)
                              << shift;
                std::uint32_t& e = expected[std::size_t(y + kTop) * kW + x + kLeft];
                e = over(tinted, e);
            }
        std::vector<std::uint32_t> whole = background, banded = background;
        eng::art::drawTurned(src.data(), c.srcW, c.srcH, c.w, c.h, c.degrees, c.tint, whole.data(),
                             kW, kLeft, kTop, {0, 0, kW, kH});
        for (int y = 0; y < kH; y += 23)
            eng::art::drawTurned(src.data(), c.srcW, c.srcH, c.w, c.h, c.degrees, c.tint,
                                 banded.data(), kW, kLeft, kTop, {0, y, kW, std::min(kH, y + 23)});
        EXPECT_EQ(whole, banded) << c.name << " at " << c.degrees;
        int worst = 0;
        for (std::size_t i = 0; i < whole.size(); ++i)
            for (int shift : {16, 8, 0})
                worst = std::max(worst,
                                 std::abs(channel(whole[i], shift) - channel(expected[i], shift)));
        // Blending premultiplied pixels rounds once where the laid-over picture rounds twice.
        EXPECT_LE(worst, 3) << c.name << " at " << c.degrees;
    }
}

TEST(TurnedPixels, TheSamePixelsComeOutWhateverTheClip) {
    // Drawn whole, long runs of a row are sampled eight at a time; drawn in columns narrower
    // than that, one by one. Soft and clear pixels inside the picture (a corner index's glyph,
    // a court card's lines) over an output with pixels of every alpha: every bit the same.
    struct Case {
        const char* name;
        int srcW, srcH, w, h;
        float degrees;
    };
    eng::sdl::Fonts fonts;
    eng::art::ArtPainter painter(fonts);
    constexpr int kW = 190, kH = 200, kLeft = 7, kTop = 5;
    for (const Case& c :
         {Case{"10_black_n", 74, 82, 74, 82, 11}, Case{"king_01", 120, 168, 120, 168, -23.5f},
          Case{"front_02_1", 61, 85, 80, 112, 95}}) {
        Canvas upright(c.srcW, c.srcH);
        ASSERT_TRUE(painter.paint(c.name, upright));
        const std::vector<std::uint32_t> src = upright.toArgb32();
        std::vector<std::uint32_t> background(std::size_t(kW) * kH);
        for (std::size_t i = 0; i < background.size(); ++i)
            background[i] = std::uint32_t(i * 2654435761u) | ((i / 3) % 2 ? 0xFF000000u : 0);
        std::vector<std::uint32_t> whole = background, columns = background;
        eng::art::drawTurned(src.data(), c.srcW, c.srcH, c.w, c.h, c.degrees, 0xFFFFFFFFu,
                             whole.data(), kW, kLeft, kTop, {0, 0, kW, kH});
        for (int x = 0; x < kW; x += 5)
            eng::art::drawTurned(src.data(), c.srcW, c.srcH, c.w, c.h, c.degrees, 0xFFFFFFFFu,
                                 columns.data(), kW, kLeft, kTop, {x, 0, std::min(kW, x + 5), kH});
        EXPECT_NE(whole, background) << c.name;
        EXPECT_EQ(whole, columns) << c.name << " at " << c.degrees;
    }
}

}  // namespace
