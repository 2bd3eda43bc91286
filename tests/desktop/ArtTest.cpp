// Every picture name the game uses has art, and the art tells suits and card states apart.
#include <SDL.h>
#include <gtest/gtest.h>

#include "art/Art.h"
#include "cards/CardAtlas.h"
#include "interaction/UiAtlas.h"
#include "platform/sdl/Fonts.h"

namespace {

using eng::art::ArtPainter;
using eng::art::Canvas;

// Tallies over one painted picture. The three colour counts take in only pixels that are also
// counted as opaque, and their ranges don't overlap, so one pixel adds to at most one of them. The
// mean alpha covers the whole canvas, see-through parts included, on a scale of 0 to 1.
struct Stats {
    int opaque = 0, reddish = 0, darkish = 0, goldish = 0;
    float meanAlpha = 0;
};

// Fonts, painter and canvas are made anew on each call, so nothing painted for one name can reach
// the counts of the next. A refused name is reported as a failure here, but the counting still
// runs and returns.
Stats paintAndCount(const std::string& name, int w, int h) {
    eng::sdl::Fonts fonts;
    ArtPainter painter(fonts);
    Canvas c(w, h);
    EXPECT_TRUE(painter.paint(name, c)) << name;
    auto px = c.toRgba8();
    Stats s;
    double alpha = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) {
        int r = px[i], g = px[i + 1], b = px[i + 2], a = px[i + 3];
        alpha += a;
        // Soft edges and glows below alpha 200 have already been added to the mean, but are left
        // out of the colour counts, which are meant for solid paint.
        if (a < 200) continue;
        ++s.opaque;
        // Each test needs some channels high and others low, so white and grey match none of the
        // three unless the grey is very dark. For example 200, 30, 40 is reddish, 20, 20, 20 is
        // darkish and 230, 180, 60 is goldish.
        if (r > 150 && g < 80 && b < 90) ++s.reddish;
        if (r < 60 && g < 60 && b < 70) ++s.darkish;
        if (r > 200 && g > 140 && b < 110) ++s.goldish;
    }
    // Four bytes make a pixel, so 60 x 84 gives 20160 bytes and divides by 5040. An even alpha of
    // 51 over the picture comes out as 0.2.
    s.meanAlpha = float(alpha / (px.size() / 4) / 255.0);
    return s;
}

TEST(Art, EveryAtlasSpriteAndImageHasAPicture) {
    std::vector<std::string> wanted(cardAtlas().spriteNames.begin(), cardAtlas().spriteNames.end());
    wanted.insert(wanted.end(), uiAtlas().spriteNames.begin(), uiAtlas().spriteNames.end());
    for (const char* image : {"suits/heart", "suits/spade", "suits/diamond", "suits/club",
                              "cards/highlight", "cards/overlay", "cards/deck"})
        wanted.push_back(image);
    // Guards against an atlas list that has shrunk or gone empty, which would let the loop below
    // pass with little to check. The 7 is the number of images just added; more names than the 49
    // are fine.
    ASSERT_GE(wanted.size(), 29u + 13u + 7u);
    for (const auto& name : wanted) {
        // The lookup and the painter are asked separately, since a name could be known and still
        // paint nothing, or be painted without being known.
        EXPECT_TRUE(ArtPainter::knows(name)) << "no art for " << name;
        Stats s = paintAndCount(name, 60, 84);
        // At 60 x 84 this asks for more than the alpha of about 50 fully opaque pixels, so thin
        // symbols pass and an empty canvas does not.
        EXPECT_GT(s.meanAlpha, 0.01f) << name << " paints nothing";
    }
}

// Both names are close to real ones (front_02_1, queen_red_n), so a lookup that matched only the
// start of a name would be caught.
TEST(Art, UnknownNamesAreRefused) {
    eng::sdl::Fonts fonts;
    ArtPainter painter(fonts);
    Canvas c(10, 10);
    EXPECT_FALSE(ArtPainter::knows("front_02_2"));
    EXPECT_FALSE(painter.paint("queen_green_n", c));
}

TEST(Art, RedSuitsAreRedAndBlackSuitsAreDark) {
    struct Case {
        const char* name;
        bool red;
    };
    for (Case c :
         {Case{"heart_01", true}, Case{"diamond_01", true}, Case{"spade_01", false},
          Case{"club_01", false}, Case{"symbol_diamond_1", true}, Case{"symbol_club_1", false},
          Case{"queen_red_n", true}, Case{"10_black_n", false}, Case{"suits/heart", true},
          Case{"suits/spade", false}}) {
        Stats s = paintAndCount(c.name, 80, 80);
        if (c.red) {
            EXPECT_GT(s.reddish, 200) << c.name;
            // Red pictures may hold a few dark pixels, up to a tenth of the red ones: with 250
            // reddish, at most 24 darkish pass. Black pictures get no such allowance and must have
            // no red pixel.
            EXPECT_LT(s.darkish, s.reddish / 10) << c.name;
        } else {
            EXPECT_GT(s.darkish, 200) << c.name;
            EXPECT_EQ(s.reddish, 0) << c.name;
        }
    }
}

TEST(Art, HighlightIsGoldAndOverlayIsADarkVeil) {
    Stats h = paintAndCount("cards/highlight", 120, 168);
    EXPECT_GT(h.goldish, 1500);
    Stats o = paintAndCount("cards/overlay", 120, 168);
    EXPECT_GT(o.meanAlpha, 0.35f);
    EXPECT_LT(o.meanAlpha, 0.75f);  // the card stays visible through it
    Stats face = paintAndCount("front_02_1", 120, 168);
    // Nine tenths of 20160 pixels is 18144. The multiplications come first because 9 / 10 on its
    // own would be 0 in integers.
    EXPECT_GT(face.opaque, 120 * 168 * 9 / 10);
}

TEST(Art, CourtPicturesDifferFromEachOther) {
    eng::sdl::Fonts fonts;
    ArtPainter painter(fonts);
    std::vector<std::vector<std::uint8_t>> pics;
    for (const char* n : {"jack_01", "queen_01", "king_01"}) {
        Canvas c(100, 140);
        painter.paint(n, c);
        pics.push_back(c.toRgba8());
    }
    // Starting b at a + 1 takes each pair once (0-1, 0-2, 1-2) and never compares a picture with
    // itself.
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) {
            long diff = 0;
            for (std::size_t i = 0; i < pics[a].size(); ++i)
                diff += std::abs(int(pics[a][i]) - int(pics[b][i]));
            // The mean gap per byte, alpha included, is an integer division, so passing takes an
            // average of at least 9 over the 56000 bytes.
            EXPECT_GT(diff / long(pics[a].size()), 8) << a << " vs " << b;
        }
}

}  // namespace

TEST(Art, ClothPaintedStraightToWordsMatchesTheCanvasCloth) {
    // Windows of a wide cloth, at its corner and deep inside it, where grain and gradient
    // differ; and the far end of a tall cloth, where the gradient has reached the edge colour.
    struct Case {
        int w, h, ox, oy;
        float fullW = 2560, fullH = 720;
    };
    // The third window starts at row 690 and is 41 high, so it runs 11 rows past the 720 of the
    // full cloth, and both painters must agree there too. The last one overrides the full size
    // with 100 x 1000 and ends exactly on row 1000.
    for (const Case& c : {Case{40, 30, 0, 0}, Case{64, 17, 640, 350}, Case{33, 41, 1900, 690},
                          Case{37, 30, 30, 970, 100, 1000}}) {
        eng::art::Canvas canvas(c.w, c.h);
        eng::art::paintCloth(canvas, c.fullW, c.fullH, c.ox, c.oy);
        std::vector<std::uint32_t> words(std::size_t(c.w) * c.h);
        eng::art::paintClothArgb(words.data(), c.w, c.h, c.fullW, c.fullH, c.ox, c.oy);
        // The comparison is exact: the two ways of painting must round alike, with no tolerance
        // for a channel that is off by one.
        EXPECT_EQ(words, canvas.toArgb32()) << c.w << "x" << c.h << "+" << c.ox << "+" << c.oy;
    }
}

TEST(Art, PicturePaintedInBandsHasTheWholeCanvasPixels) {
    // A panel (filled paths), a card back and a court card (text and masks), the deck (other
    // canvases drawn onto it), the cloth (shaded per pixel) and the logo; bands of one row, of
    // a height that leaves a short last band, and one as tall as the picture.
    struct Case {
        const char* name;
        int w, h, bandRows;
    };
    eng::sdl::Fonts fonts;
    ArtPainter painter(fonts);
    for (const Case& c :
         {Case{"panel", 180, 120, 1}, Case{"panel", 180, 120, 37}, Case{"back5", 90, 126, 50},
          Case{"king_01", 90, 126, 13}, Case{"cards/deck", 100, 140, 33}, Case{"cloth", 96, 64, 7},
          Case{"logo", 160, 90, 90}}) {
        Canvas whole(c.w, c.h);
        ASSERT_TRUE(painter.paint(c.name, whole)) << c.name;
        std::vector<std::uint32_t> banded(std::size_t(c.w) * c.h);
        // With 120 rows in bands of 37 the starts are 0, 37, 74 and 111, and the minimum cuts the
        // last band to 9 rows.
        for (int row = 0; row < c.h; row += c.bandRows) {
            const int rows = std::min(c.bandRows, c.h - row);
            // The band gets the full picture size as well as its own rows, so the painter lays out
            // the same picture each time while only the band's pixels are stored. The size check
            // below holds it to that.
            Canvas band(c.w, c.h, row, rows);
            painter.paint(c.name, band);
            EXPECT_EQ(band.toArgb32().size(), std::size_t(c.w) * rows) << c.name;
            // Bands land one after another without gaps: the one at row 111 of a picture 180 wide
            // starts at word 19980. A wrong offset or row count would show up in the final
            // comparison.
            band.toArgb32(banded.data() + std::size_t(row) * c.w, row, rows);
        }
        EXPECT_EQ(banded, whole.toArgb32()) << c.name << " in bands of " << c.bandRows;
    }
}
