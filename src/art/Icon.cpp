// The icon drawn from its layers: scaled into a canvas, or written out as SVG paths.
#include "art/Icon.h"

#include <cstdio>

#include "art/Art.h"

namespace eng::art {

namespace {

// Builds the icon as a list of filled paths in one square frame and renders that list either to a
// canvas or as SVG text. Each card is laid out upright at its own origin, then its turn and
// position are baked into the points, so layers carry no transform. The canvas route scales paths
// by transform and paints by hand; the SVG route writes the numbers as they are. Both read the
// same list, so a change to a shape reaches both outputs.
Path mapped(const Path& path, const Xform& t) {
    Path out;
    for (const auto& contour : path.contours()) {
        std::vector<Pt> points;
        points.reserve(contour.size());
        for (Pt p : contour) points.push_back(t.apply(p));
        out.polygon(points);
    }
    return out;
}

// A card 112 x 156 turned about its centre, which lands at (cx, cy), showing one suit `size`
// units tall whose centre is `symbolX` of the way across (the back card's shows beside the
// front card).
void addCard(std::vector<IconLayer>& layers, float cx, float cy, float degrees, Suit suit,
             float symbolX, float size) {
    const float w = 112, h = 156;
    // Order matters: the card's centre (56, 78) moves to the origin first, so the rotation turns
    // it in place, and only then goes to (cx, cy).
    const Xform place = Xform::translate(-w / 2, -h / 2)
                            .then(Xform::rotate(degrees))
                            .then(Xform::translate(cx, cy));
    Path shadow;
    // Three units wider on each side and shifted down, so it shows mostly below the card. It is
    // turned along with the card.
    shadow.roundedRect(-3, 2, w + 6, h + 6, 16);
    layers.push_back({mapped(shadow, place), Paint::flat(rgb(0, 0, 0, 0.35f))});
    Path face;
    face.roundedRect(0, 0, w, h, 13);
    layers.push_back({mapped(face, place), Paint::flat(rgb(250, 248, 240))});
    Path edge;
    edge.roundedRing(0, 0, w, h, 13, 3);
    layers.push_back({mapped(edge, place), Paint::flat(rgb(120, 110, 90, 0.8f))});
    // Scales the unit symbol and centres it 14 units above the card's middle. With symbolX 0.3 and
    // size 58 the centre is (33.6, 64).
    const Xform symbol = Xform::scale(size, size)
                             .then(Xform::translate(w * symbolX - size / 2, (h - size) / 2 - 14));
    layers.push_back({mapped(suitPath(suit), symbol.then(place)), Paint::flat(suitColour(suit))});
}

// A radial paint keeps its radius in p1.x, so scaling both points covers every kind.
Paint scaled(const Paint& paint, float k) {
    Paint p = paint;
    p.p0 = {p.p0.x * k, p.p0.y * k};
    p.p1 = {p.p1.x * k, p.p1.y * k};
    return p;
}

// Alpha is left out; callers write it as a separate opacity attribute.
std::string hex(const Rgba& c) {
    // Clamps, then rounds to nearest: 0.5 gives 128.
    auto byte = [](float v) { return int(v < 0 ? 0 : v > 1 ? 255 : v * 255 + 0.5f); };
    // Exactly '#', six digits and the terminating zero.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

std::string number(float v) {
    char buf[32];
    // Two decimals, then trailing zeros go: 12.50 becomes 12.5 and 100.00 becomes 100. The point
    // stops the stripping, so zeros before it survive.
    std::snprintf(buf, sizeof buf, "%.2f", double(v));
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // Tiny negatives such as -0.001 print as -0.00 and would end up as "-0".
    return s == "-0" ? "0" : s;
}

std::string stop(float offset, const Rgba& c) {
    return "<stop offset=\"" + number(offset) + "\" stop-color=\"" + hex(c) + "\" stop-opacity=\"" +
           number(c.a) + "\"/>";
}

}  // namespace

std::vector<IconLayer> iconLayers() {
    std::vector<IconLayer> layers;
    Path tile;
    tile.roundedRect(8, 8, 240, 240, 44);
    layers.push_back({tile, Paint::radial({128, 96}, 190, rgb(44, 138, 78), rgb(10, 64, 36))});
    Path rim;
    // Same outer edge as the tile, so the ring lies wholly on it.
    rim.roundedRing(8, 8, 240, 240, 44, 9);
    layers.push_back({rim, Paint::linear({0, 8}, rgb(255, 236, 150), {0, 248}, rgb(200, 136, 30))});
    // The heart card comes first and is partly covered by the spade card, hence its symbol is
    // moved left.
    addCard(layers, 96, 132, -14, Suit::Heart, 0.3f, 58);
    addCard(layers, 156, 128, 12, Suit::Spade, 0.5f, 76);
    return layers;
}

void paintIcon(Canvas& canvas) {
    // The shorter side sets the scale; on a canvas that is not square the icon sits at the top
    // left. At 16 px k is 0.0625.
    const float k = float(std::min(canvas.width(), canvas.height())) / kIconFrame;
    // The caller's transform is replaced while painting, not combined, and put back at the end.
    const Xform before = canvas.transform();
    canvas.setTransform(Xform::scale(k, k));
    for (const auto& layer : iconLayers()) canvas.fill(layer.path, scaled(layer.paint, k));
    canvas.setTransform(before);
}

std::string iconSvg() {
    std::string defs, shapes;
    int gradients = 0;
    for (const auto& layer : iconLayers()) {
        std::string d;
        for (const auto& contour : layer.path.contours()) {
            // Contours are already plain points, so each becomes one M, a run of L and a Z.
            for (std::size_t i = 0; i < contour.size(); ++i)
                d += (i ? " L" : "M") + number(contour[i].x) + " " + number(contour[i].y);
            d += " Z ";
        }
        // Drops the space after the last Z; a path without contours leaves d empty.
        if (!d.empty()) d.pop_back();
        const Paint& p = layer.paint;
        std::string fill;
        if (p.kind == Paint::Kind::Flat) {
            fill = "fill=\"" + hex(p.c0) + "\"";
            // SVG fills are opaque by default, so opacity is written only below 1.
            if (p.c0.a < 1) fill += " fill-opacity=\"" + number(p.c0.a) + "\"";
        } else {
            // Only gradients use up a number, so ids run g1, g2 in layer order and match the defs.
            const std::string id = "g" + std::to_string(++gradients);
            if (p.kind == Paint::Kind::Linear)
                defs += "<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"" +
                        number(p.p0.x) + "\" y1=\"" + number(p.p0.y) + "\" x2=\"" + number(p.p1.x) +
                        "\" y2=\"" + number(p.p1.y) + "\">" + stop(0, p.c0) + stop(1, p.c1) +
                        "</linearGradient>\n";
            else
                defs += "<radialGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" cx=\"" +
                        number(p.p0.x) + "\" cy=\"" + number(p.p0.y) + "\" r=\"" + number(p.p1.x) +
                        "\">" + stop(0, p.c0) + stop(1, p.c1) + "</radialGradient>\n";
            fill = "fill=\"url(#" + id + ")\"";
        }
        // No fill rule is written: SVG defaults to nonzero, the rule Path relies on, so the rings
        // keep their holes.
        shapes += "<path " + fill + " d=\"" + d + "\"/>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
           "viewBox=\"0 0 256 256\">\n<defs>\n" +
           defs + "</defs>\n" + shapes + "</svg>\n";
}

}  // namespace eng::art
