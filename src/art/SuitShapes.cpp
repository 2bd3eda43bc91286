// The four suit outlines and colours, and text placed into a canvas by its inked area.
#include <algorithm>
#include <cmath>

#include "art/Art.h"

namespace eng::art {

namespace {

// Draws suit outlines and centred text for the rest of the art code. The shapes are closed
// contours in a unit square with y growing downwards, so a caller sizes and places them with a
// canvas transform. The heart and stem helpers append to the path they are given, which lets one
// suit combine several contours. Text takes another route: it is measured, shrunk if too wide,
// rendered to a mask and placed by its visible pixels.
void heartInto(Path& p, float top, float bottom) {
    auto Y = [&](float y) { return top + (bottom - top) * y; };
    p.moveTo({0.5f, Y(0.26f)});
    p.cubicTo({0.5f, Y(0.10f)}, {0.34f, Y(0.0f)}, {0.22f, Y(0.02f)});
    p.cubicTo({0.06f, Y(0.05f)}, {-0.02f, Y(0.22f)}, {0.03f, Y(0.42f)});
    p.cubicTo({0.09f, Y(0.64f)}, {0.36f, Y(0.78f)}, {0.5f, Y(1.0f)});
    p.cubicTo({0.64f, Y(0.78f)}, {0.91f, Y(0.64f)}, {0.97f, Y(0.42f)});
    p.cubicTo({1.02f, Y(0.22f)}, {0.94f, Y(0.05f)}, {0.78f, Y(0.02f)});
    p.cubicTo({0.66f, Y(0.0f)}, {0.5f, Y(0.10f)}, {0.5f, Y(0.26f)});
    p.close();
}

void stemInto(Path& p, float top) {
    p.moveTo({0.5f, top});
    p.quadTo({0.52f, 0.90f}, {0.74f, 1.0f});
    p.lineTo({0.26f, 1.0f});
    p.quadTo({0.48f, 0.90f}, {0.5f, top});
    p.close();
}

}  // namespace

Path suitPath(Suit suit) {
    Path p;
    switch (suit) {
        case Suit::Heart:
            heartInto(p, 0.04f, 0.98f);
            break;
        case Suit::Diamond:
            p.moveTo({0.5f, 0.0f});
            p.quadTo({0.64f, 0.30f}, {0.92f, 0.5f});
            p.quadTo({0.64f, 0.70f}, {0.5f, 1.0f});
            p.quadTo({0.36f, 0.70f}, {0.08f, 0.5f});
            p.quadTo({0.36f, 0.30f}, {0.5f, 0.0f});
            p.close();
            break;
        case Suit::Spade:
            // An upside-down heart above a flared stem.
            p.moveTo({0.5f, 0.0f});
            p.cubicTo({0.40f, 0.16f}, {0.02f, 0.32f}, {0.03f, 0.56f});
            p.cubicTo({0.04f, 0.75f}, {0.30f, 0.84f}, {0.47f, 0.68f});
            p.lineTo({0.53f, 0.68f});
            p.cubicTo({0.70f, 0.84f}, {0.96f, 0.75f}, {0.97f, 0.56f});
            p.cubicTo({0.98f, 0.32f}, {0.60f, 0.16f}, {0.5f, 0.0f});
            p.close();
            // The stem starts at 0.6, above the body's lower edge at 0.68, so the two contours
            // overlap at the joint.
            stemInto(p, 0.6f);
            break;
        case Suit::Club:
            p.ellipse(0.5f, 0.25f, 0.22f, 0.22f);
            p.ellipse(0.245f, 0.57f, 0.215f, 0.215f);
            p.ellipse(0.755f, 0.57f, 0.215f, 0.215f);
            // The side lobes end at x 0.46 and start again at 0.54; this small disc bridges the
            // gap between them.
            p.ellipse(0.5f, 0.5f, 0.13f, 0.13f);
            stemInto(p, 0.55f);
            break;
    }
    return p;
}

Rgba suitColour(Suit suit) {
    return (suit == Suit::Heart || suit == Suit::Diamond) ? rgb(206, 17, 38) : rgb(22, 24, 32);
}

bool drawText(Canvas& canvas, GlyphSource& glyphs, Face face, const std::string& text, float cx,
              float cy, float inkHeight, float maxWidth, const Paint& paint) {
    // Nothing to draw counts as success, so false means that the glyph source failed.
    if (text.empty() || inkHeight < 1) return true;
    // Cap height of DejaVu is about 0.73 em: pick the em size that gives the wanted ink.
    int size = std::max(4, int(std::lround(inkHeight / 0.73f)));
    const int tw = glyphs.textWidth(face, size, text);
    if (tw < 0) return false;
    // Shrinks in proportion: size 100 with a width of 500 and a limit of 300 becomes 60. The floor
    // of 4 wins over the limit.
    if (maxWidth > 0 && tw > maxWidth) size = std::max(4, int(float(size) * maxWidth / float(tw)));
    GlyphMask m;
    if (!glyphs.render(face, size, text, m)) return false;
    // The bounds start inverted, so a mask without a pixel above 16 leaves x1 below x0 and nothing
    // is filled.
    int x0 = m.width, x1 = -1, y0 = m.height, y1 = -1;
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (m.alpha[std::size_t(y) * m.width + x] > 16)
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                y1 = std::max(y1, y);
    if (x1 >= x0) {
        // The last inked pixel is included, hence the 1: columns 3 to 6 span 3 to 7, centre 5.
        float inkCx = (float(x0) + float(x1) + 1) / 2, inkCy = (float(y0) + float(y1) + 1) / 2;
        // Only the anchor point goes through the transform; the glyphs keep their pixel size.
        Pt at = canvas.transform().apply({cx, cy});
        canvas.fillMask(m.alpha.data(), m.width, m.height, m.width, int(std::lround(at.x - inkCx)),
                        int(std::lround(at.y - inkCy)), paint);
    }
    return true;
}

}  // namespace eng::art
