// Paints every named picture of the game (card atlas, UI atlas, images) into a canvas of any size.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "art/Canvas.h"
#include "art/Glyphs.h"

namespace eng::art {

enum class Suit { Heart, Spade, Diamond, Club };

// Suit outline in the unit box (0..1, y down), placed by the given transform.
Path suitPath(Suit suit);
Rgba suitColour(Suit suit);

// Draws text with its inked area centred on (cx, cy), about `inkHeight` pixels tall and no
// wider than maxWidth. Returns false when no font is available.
bool drawText(Canvas& canvas, GlyphSource& glyphs, Face face, const std::string& text, float cx,
              float cy, float inkHeight, float maxWidth, const Paint& paint);

class ArtPainter {
  public:
    explicit ArtPainter(GlyphSource& glyphs) : mGlyphs(glyphs) {}
    // Paints `name` (sprite name or image resource) filling the canvas; false if unknown.
    bool paint(const std::string& name, Canvas& canvas);
    static bool knows(const std::string& name);
    static const std::vector<std::string>& names();
    // Pictures made of one flat colour (drawn stretched from a tiny texture).
    static bool isFlat(const std::string& name);

  private:
    bool paintCard(const std::string& name, Canvas& c);
    bool paintUi(const std::string& name, Canvas& c);
    GlyphSource& mGlyphs;
};

// Card pictures (CardArt.cpp) and court figures (CourtArt.cpp).
void paintCardFront(Canvas& c);
void paintCardBack(Canvas& c, GlyphSource& glyphs);
void paintSuitSymbol(Canvas& c, Suit suit, float margin, bool shaded);
// The suit on an ivory tile, readable on dark panels and bright buttons alike.
void paintSuitPicture(Canvas& c, Suit suit);
void paintCourt(Canvas& c, GlyphSource& glyphs, char rank);  // 'J', 'Q', 'K'
void paintIndex(Canvas& c, GlyphSource& glyphs, const std::string& rankText, bool red);
void paintHighlight(Canvas& c);
void paintOverlay(Canvas& c);
void paintDeck(Canvas& c, GlyphSource& glyphs);
// The felt of a cloth fullW x fullH pixels, of which the canvas holds the part at (ox, oy).
void paintCloth(Canvas& c, float fullW, float fullH, int ox, int oy);
// The same felt, w x h opaque 0xAARRGGBB words starting at (ox, oy), painted straight to words.
void paintClothArgb(std::uint32_t* out, int w, int h, float fullW, float fullH, int ox, int oy);

}  // namespace eng::art
