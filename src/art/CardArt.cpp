// Card pictures: face background, back, suit symbols, rank indices, highlight, overlay, deck.
#include <algorithm>
#include <cmath>

#include "art/Art.h"

namespace eng::art {

namespace {

// Paints the card pictures straight into a Canvas, taking every size from its width and height so
// one routine serves any resolution. Shapes are given in pixels, so the canvas should arrive with
// an identity transform; the suit symbol sets its own and leaves identity behind. The back starts
// from the front for its white rim, and the deck renders one back and composites it four times.
// Front, highlight and overlay share the same corner rounding, so they line up when stacked.
float cornerRadius(float w, float h) {
    return std::min(w, h) * 0.075f;
}

// The part of the line through p with direction d that lies inside the box, if any.
bool clipLine(Pt p, Pt d, float x0, float y0, float x1, float y1, Pt& a, Pt& b) {
    // Points on the line are p + d * t; the huge limits stand for an unbounded line, and each box
    // side narrows them.
    float t0 = -1e9f, t1 = 1e9f;
    // Applies denom * t <= num: a positive denom caps t from above, a negative one from below. A
    // line parallel to the side sets no limit and passes only if it lies on the inner side.
    auto side = [&](float denom, float num) {
        if (std::fabs(denom) < 1e-9f) return num >= 0;
        float t = num / denom;
        if (denom > 0)
            t1 = std::min(t1, t);
        else
            t0 = std::max(t0, t);
        return true;
    };
    // With p (0, 0), d (1, 1) and a box from (10, 10) to (90, 130), t is held to 10..90, giving
    // (10, 10) to (90, 90).
    if (!side(d.x, x1 - p.x) || !side(-d.x, p.x - x0) || !side(d.y, y1 - p.y) ||
        !side(-d.y, p.y - y0))
        return false;
    // The line misses the box or only touches a corner; a and b stay untouched.
    if (t0 >= t1) return false;
    a = {p.x + d.x * t0, p.y + d.y * t0};
    b = {p.x + d.x * t1, p.y + d.y * t1};
    return true;
}

}  // namespace

void paintCardFront(Canvas& c) {
    float w = float(c.width()), h = float(c.height()), r = cornerRadius(w, h);
    float edge = std::max(1.0f, w * 0.008f);
    Path outer;
    outer.roundedRect(0.5f, 0.5f, w - 1, h - 1, r);
    c.fill(outer, rgb(120, 124, 136));
    Path paper;
    // The radius shrinks by the same amount as the inset, which keeps the edge equally wide round
    // the corners.
    paper.roundedRect(0.5f + edge, 0.5f + edge, w - 1 - 2 * edge, h - 1 - 2 * edge, r - edge);
    c.fill(paper, Paint::linear({0, 0}, rgb(255, 255, 252), {w * 0.3f, h}, rgb(244, 241, 232)));
}

void paintCardBack(Canvas& c, GlyphSource& glyphs) {
    float w = float(c.width()), h = float(c.height()), r = cornerRadius(w, h);
    paintCardFront(c);  // white rim around the pattern, as printed backs have
    float m = w * 0.07f;
    float x0 = m, y0 = m, x1 = w - m, y1 = h - m;
    Path field;
    field.roundedRect(x0, y0, x1 - x0, y1 - y0, r * 0.6f);
    // The canvas corners lie at 0.5 of the diagonal, inside the 0.55 radius, so the field never
    // quite reaches the outer colour.
    c.fill(field, Paint::radial({w / 2, h / 2}, std::hypot(w, h) * 0.55f, rgb(168, 28, 44),
                                rgb(92, 10, 26)));

    // Diagonal lattice in thin gold lines.
    Path lattice;
    float step = std::max(4.0f, w * 0.11f), lw = std::max(0.8f, w * 0.012f);
    Rgba gold = rgb(226, 186, 96);
    // The lattice box has square corners; this inset keeps them within the field's rounded ones.
    float inset = m + r * 0.35f;
    // k is where a line crosses y = 0. Lines falling right need k from -h to w, lines falling left
    // 0 to w + h; one loop covers both and clipLine drops the misses.
    for (float k = -h; k < w + h; k += step) {
        Pt a, b;
        if (clipLine({k, 0}, {1, 1}, inset, inset, w - inset, h - inset, a, b))
            lattice.strokePolyline({a, b}, lw);
        if (clipLine({k, 0}, {-1, 1}, inset, inset, w - inset, h - inset, a, b))
            lattice.strokePolyline({a, b}, lw);
    }
    // One fill for the whole lattice, so crossings get the 0.55 alpha once instead of turning
    // denser.
    c.fill(lattice, gold.withAlpha(0.55f));

    // Double frame.
    Path frame;
    float f = m + w * 0.035f;
    frame.strokePolyline({{f, f}, {w - f, f}, {w - f, h - f}, {f, h - f}},
                         std::max(1.0f, w * 0.02f), true);
    c.fill(frame, gold);
    Path rimLine;
    rimLine.strokePolyline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, std::max(1.0f, w * 0.012f),
                           true);
    c.fill(rimLine, rgb(70, 6, 18));

    // Medallion with the game's number.
    float rx = w * 0.27f, ry = h * 0.17f;
    Path ring;
    // A full gold ellipse; the medal painted over it leaves a rim 0.03 w wide, 6 px at w = 200.
    ring.ellipse(w / 2, h / 2, rx + w * 0.03f, ry + w * 0.03f);
    c.fill(ring, gold);
    Path medal;
    medal.ellipse(w / 2, h / 2, rx, ry);
    c.fill(medal,
           Paint::radial({w / 2, h / 2 - ry * 0.3f}, rx * 1.2f, rgb(150, 22, 40), rgb(80, 8, 22)));
    drawText(
        c, glyphs, Face::SerifBold, "29", w / 2, h / 2, ry * 0.95f, rx * 1.5f,
        Paint::linear({0, h / 2 - ry}, rgb(255, 232, 150), {0, h / 2 + ry}, rgb(206, 150, 50)));
}

void paintSuitSymbol(Canvas& c, Suit suit, float margin, bool shaded) {
    float w = float(c.width()), h = float(c.height());
    // Margin is a fraction of the shorter side: a 100 x 140 canvas with 0.16 gives s = 68 at
    // offset (16, 36).
    float s = std::min(w, h) * (1 - 2 * margin);
    float ox = (w - s) / 2, oy = (h - s) / 2;
    Xform place = Xform::scale(s, s).then(Xform::translate(ox, oy));
    Path shape = suitPath(suit);
    Rgba base = suitColour(suit);
    c.setTransform(place);
    // Below 24 px the rim would be about a pixel wide, so small symbols are filled flat.
    if (shaded && s >= 24) {
        // A darker rim and a soft light from the top left.
        Path rim;
        // Stroke width is in the symbol's unit frame. The fill that follows covers the inner half,
        // leaving the outer half as the rim.
        for (const auto& contour : shape.contours()) rim.strokePolyline(contour, 0.045f, true);
        c.fill(rim, mix(base, rgb(0, 0, 0), 0.45f));
        Rgba light = mix(base, rgb(255, 255, 255), 0.28f);
        // Paint points are pixels even while a transform is set, hence ox, oy and s here.
        c.fill(shape, Paint::linear({ox, oy}, light, {ox + s * 0.6f, oy + s}, base));
    } else {
        c.fill(shape, base);
    }
    c.setTransform({});
}

void paintSuitPicture(Canvas& c, Suit suit) {
    float w = float(c.width()), h = float(c.height()), s = std::min(w, h);
    float x = (w - s) / 2, y = (h - s) / 2, b = std::max(1.0f, s * 0.035f);
    Path rim;
    rim.roundedRect(x, y, s, s, s * 0.18f);
    c.fill(rim, rgb(196, 150, 60));
    Path tile;
    tile.roundedRect(x + b, y + b, s - 2 * b, s - 2 * b, s * 0.18f - b);
    c.fill(tile, Paint::linear({0, y}, rgb(255, 253, 246), {0, y + s}, rgb(236, 228, 210)));
    paintSuitSymbol(c, suit, 0.16f, true);
}

void paintIndex(Canvas& c, GlyphSource& glyphs, const std::string& rankText, bool red) {
    float w = float(c.width()), h = float(c.height());
    Rgba colour = red ? rgb(206, 17, 38) : rgb(22, 24, 32);
    drawText(c, glyphs, Face::SansBold, rankText, w / 2, h / 2, h * 0.82f, w * 0.98f,
             Paint::flat(colour));
}

void paintHighlight(Canvas& c) {
    float w = float(c.width()), h = float(c.height()), r = cornerRadius(w, h);
    float glow = std::max(4.0f, w * 0.18f);
    int layers = 10;
    // Works from the faint inner band outwards: alpha is about 0.02 at i = 9, 0.26 at i = 5 and
    // 0.8 at the edge.
    for (int i = layers - 1; i >= 0; --i) {
        float inset = glow * float(i) / float(layers);
        float a = 0.8f * std::pow(1.0f - float(i) / float(layers), 1.6f);
        Path band;
        // The extra 0.6 px makes neighbouring bands overlap, so no seam shows between them.
        float bw = glow / float(layers) + 0.6f;
        // A stroke is centred on its points, so half its width is added to the inset.
        float x0 = inset + bw / 2, y0 = inset + bw / 2, x1 = w - inset - bw / 2,
              y1 = h - inset - bw / 2;
        band.strokePolyline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, bw, true);
        c.fill(band, rgb(255, 208, 60, a));
    }
    Path ring;
    float t = std::max(2.5f, w * 0.055f);
    ring.roundedRing(0.5f, 0.5f, w - 1, h - 1, r, t);
    c.fill(ring, Paint::linear({0, 0}, rgb(255, 236, 140), {w, h}, rgb(224, 160, 20)));
}

void paintOverlay(Canvas& c) {
    float w = float(c.width()), h = float(c.height());
    Path p;
    p.roundedRect(0.5f, 0.5f, w - 1, h - 1, cornerRadius(w, h));
    c.fill(p, rgb(10, 12, 20, 0.52f));
}

void paintDeck(Canvas& c, GlyphSource& glyphs) {
    int w = c.width(), h = c.height();
    // Three offsets are reserved for the stack: w = 200 gives off = 5 and cards 185 wide, the last
    // ending at 15 + 185 = 200.
    int off = std::max(1, int(float(w) * 0.025f));
    int cw = w - 3 * off, ch = h - 3 * off;
    Canvas back(cw, ch);
    paintCardBack(back, glyphs);
    Canvas shadow(cw, ch);
    Path s;
    s.roundedRect(0, 0, float(cw), float(ch), cornerRadius(float(cw), float(ch)));
    shadow.fill(s, rgb(0, 0, 0, 0.35f));
    // Back to front: the lowest card is furthest right and down, the top one sits at (0, 0).
    for (int i = 3; i >= 0; --i) {
        c.draw(shadow, i * off + off / 2, i * off + off, 1.0f);
        c.draw(back, i * off, i * off);
    }
}

}  // namespace eng::art
