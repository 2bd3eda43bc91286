// Interface pictures: buttons, panels, the table cloth, sound icons, spinner, title logo.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art/Art.h"
#include "platform/StdCompat.h"

namespace eng::art {

namespace {

// Paints the interface pictures, each chosen by name in paintUi and scaled from the size of the
// canvas it gets. The helpers stack fills from back to front, so the order of their calls decides
// what stays visible. The speaker and the logo switch to unit coordinates for a while and must put
// the identity transform back before pixel coordinates are used again. The cloth has two routes,
// one through the canvas and one straight into memory, and both take colours and geometry from
// Felt; a change to the sums in Felt::at must be repeated in paintClothArgb.
constexpr float kPi = 3.14159265f;

// Stacks shadow, border, face and gloss, each over the last. At height 100 the edge is 5: the
// border covers y 0 to 95, the shadow 5 to 100 and the face 5 to 90, which leaves a thicker lip at
// the bottom.
void buttonFace(Canvas& c, float radius) {
    float w = float(c.width()), h = float(c.height());
    float edge = std::max(1.0f, h * 0.05f);
    Path shadow;
    shadow.roundedRect(0, edge, w, h - edge, radius);
    c.fill(shadow, rgb(0, 0, 0, 0.35f));
    Path border;
    border.roundedRect(0, 0, w, h - edge, radius);
    c.fill(border, rgb(96, 50, 6));
    Path face;
    // Taking the inset off the radius keeps the inner corner parallel to the outer one; the clamp
    // stops small radii from going negative.
    face.roundedRect(edge, edge, w - 2 * edge, h - 3 * edge, std::max(0.0f, radius - edge));
    c.fill(face,
           Paint::linear({0, edge}, rgb(255, 214, 102), {0, h - 2 * edge}, rgb(222, 142, 24)));
    Path shine;
    shine.roundedRect(edge * 2, edge * 1.6f, w - 4 * edge, (h - 3 * edge) * 0.42f,
                      std::max(0.0f, radius - 2 * edge));
    c.fill(shine, rgb(255, 240, 200, 0.16f));
}

// The keyboard's focus (light blue) and a hint (gold): a bright frame with a dark edge, clear
// on buttons and on cards alike.
void focusRing(Canvas& c, Rgba colour) {
    const float w = float(c.width()), h = float(c.height()), s = std::min(w, h);
    const float r = s * 0.14f, t = std::max(3.0f, s * 0.07f);
    Path edge;
    // The dark ring is 2 thicker than the coloured one, which starts 1 further in, so a dark line
    // of one pixel remains on both sides of the colour.
    edge.roundedRing(0, 0, w, h, r, t + 2);
    c.fill(edge, rgb(10, 20, 40, 0.8f));
    Path ring;
    ring.roundedRing(1, 1, w - 2, h - 2, r, t);
    c.fill(ring, colour);
}

// A cog on a dark disc, the settings button.
void gear(Canvas& c) {
    const float w = float(c.width()), h = float(c.height()), s = std::min(w, h);
    const float cx = w / 2, cy = h / 2;
    Path disc;
    disc.ellipse(cx, cy, s * 0.48f, s * 0.48f);
    c.fill(disc, rgb(20, 28, 40, 0.7f));
    constexpr int kTeeth = 8;
    std::vector<Pt> outline;
    for (int i = 0; i < kTeeth * 4; ++i) {
        // Each tooth: two points out, two points in.
        const float a = (float(i) - 0.5f) / float(kTeeth * 4) * 2 * kPi;
        // Of each four points, 0 and 1 lie on the outer radius, 2 and 3 on the inner. The half
        // step in the angle puts points 0 and 1 on either side of zero, so the first tooth is
        // centred there.
        const float r = (i % 4 < 2 ? 0.36f : 0.27f) * s;
        outline.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    Path cog;
    cog.polygon(outline);
    Path hole;
    hole.ellipse(cx, cy, s * 0.11f, s * 0.11f);
    // The hole winds against the cog, so a single fill leaves it open and the disc shows through.
    cog.addReversed(hole);
    c.fill(cog, rgb(255, 255, 255));
}

// A soft warm light: where a held card may go, the seat whose turn it is, the trick's winner.
void glow(Canvas& c) {
    const float w = float(c.width()), h = float(c.height()), s = std::min(w, h);
    constexpr int kSteps = 6;
    // The softness comes from overlap: the rim gets one layer of 16 percent, while the middle lies
    // under all six and reaches about 65 percent (1 - 0.84^6).
    for (int i = 0; i < kSteps; ++i) {
        const float inset = s * 0.07f * float(i);
        Path p;
        p.roundedRect(inset, inset, w - 2 * inset, h - 2 * inset, s * 0.2f);
        c.fill(p, rgb(255, 226, 110, 0.16f));
    }
}

// What a card lifted off the cloth casts.
void shadow(Canvas& c) {
    const float w = float(c.width()), h = float(c.height()), s = std::min(w, h);
    constexpr int kSteps = 4;
    // Built like the glow but tighter: four layers of 14 percent add up to about 45 percent in the
    // middle.
    for (int i = 0; i < kSteps; ++i) {
        const float inset = s * 0.03f * float(i);
        Path p;
        p.roundedRect(inset, inset, w - 2 * inset, h - 2 * inset, s * 0.1f);
        c.fill(p, rgb(0, 0, 0, 0.14f));
    }
}

void speaker(Canvas& c, bool on) {
    float w = float(c.width()), h = float(c.height()), s = std::min(w, h);
    float ox = (w - s) / 2, oy = (h - s) / 2;
    Path disc;
    disc.ellipse(w / 2, h / 2, s * 0.48f, s * 0.48f);
    c.fill(disc, rgb(20, 28, 40, 0.7f));
    // From here on coordinates run 0 to 1 over the largest centred square; the disc above was
    // still drawn in pixels.
    c.setTransform(Xform::scale(s, s).then(Xform::translate(ox, oy)));
    Path body;
    body.polygon({{0.22f, 0.40f},
                  {0.34f, 0.40f},
                  {0.50f, 0.25f},
                  {0.50f, 0.75f},
                  {0.34f, 0.60f},
                  {0.22f, 0.60f}});
    c.fill(body, rgb(255, 255, 255));
    if (on) {
        for (int k = 1; k <= 2; ++k) {
            std::vector<Pt> arc;
            // The two waves get radii 0.20 and 0.31 around the cone's mouth, so the outer one ends
            // at x 0.81, inside the disc.
            float r = 0.09f + 0.11f * float(k);
            for (int i = -6; i <= 6; ++i) {
                // Thirteen points sweep from -0.85 to 0.85 radians, symmetric about the
                // horizontal.
                float a = float(i) / 6.0f * 0.85f;
                arc.push_back({0.50f + r * std::cos(a), 0.5f + r * std::sin(a)});
            }
            Path wave;
            wave.strokePolyline(arc, 0.055f);
            c.fill(wave, rgb(255, 255, 255));
        }
    } else {
        Path cross;
        cross.strokePolyline({{0.60f, 0.38f}, {0.80f, 0.62f}}, 0.07f);
        cross.strokePolyline({{0.80f, 0.38f}, {0.60f, 0.62f}}, 0.07f);
        c.fill(cross, rgb(240, 70, 70));
    }
    c.setTransform({});
}

void spinner(Canvas& c) {
    float w = float(c.width()), h = float(c.height()), s = std::min(w, h);
    int dots = 12;
    for (int i = 0; i < dots; ++i) {
        float a = 2 * kPi * float(i) / float(dots);
        float r = s * 0.38f;
        Path dot;
        dot.ellipse(w / 2 + r * std::cos(a), h / 2 + r * std::sin(a), s * 0.075f, s * 0.075f);
        // Dividing by dots - 1 makes the last dot fully opaque: alpha runs from 0.15 at the first
        // dot to 1 at the twelfth.
        c.fill(dot, rgb(255, 255, 255, 0.15f + 0.85f * float(i) / float(dots - 1)));
    }
}

void logo(Canvas& c, GlyphSource& glyphs) {
    float w = float(c.width()), h = float(c.height());
    // "29" in gold with a dark outline, the name below it and the four suits between.
    float big = h * 0.52f;
    Paint gold =
        Paint::linear({0, h * 0.05f}, rgb(255, 236, 150), {0, h * 0.6f}, rgb(200, 136, 30));
    // Eight dark copies, shifted by 1.2 percent of the height in every direction but the centre,
    // form the outline. They must come before the gold text, which covers their middle.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy)
                drawText(c, glyphs, Face::SerifBold, "29", w / 2 + float(dx) * h * 0.012f,
                         h * 0.32f + float(dy) * h * 0.012f, big, w * 0.6f,
                         Paint::flat(rgb(60, 30, 4, 0.9f)));
    drawText(c, glyphs, Face::SerifBold, "29", w / 2, h * 0.32f, big, w * 0.6f, gold);
    float sy = h * 0.66f, ss = h * 0.11f;
    Suit order[4] = {Suit::Spade, Suit::Heart, Suit::Club, Suit::Diamond};
    for (int i = 0; i < 4; ++i) {
        // Offsets -1.5 to 1.5 centre the row. At height 100 the discs stand 16.5 apart and are
        // about 15 wide, so they do not touch.
        float x = w / 2 + (float(i) - 1.5f) * ss * 1.5f;
        Path disc;
        disc.ellipse(x, sy, ss * 0.68f, ss * 0.68f);
        c.fill(disc, rgb(250, 248, 240));
        // The unit suit becomes 0.8 ss wide and moves back by half of that, which puts its centre
        // on the disc's centre.
        c.setTransform(Xform::scale(ss * 0.8f, ss * 0.8f)
                           .then(Xform::translate(x - ss * 0.4f, sy - ss * 0.4f)));
        c.fill(suitPath(order[i]), suitColour(order[i]));
        // The next disc is given in pixels, so the suit's transform must not last into the next
        // round.
        c.setTransform({});
    }
    drawText(c, glyphs, Face::SansBold, "TWENTY-NINE", w / 2, h * 0.88f, h * 0.09f, w * 0.9f,
             Paint::flat(rgb(255, 246, 220)));
}

}  // namespace

namespace {
// The felt at pixel (x, y) of a cloth fullW x fullH: a radial gradient and a grain.
struct Felt {
    float cx, cy;
    float spread;  // the gradient's position per squared pixel from the centre
    Rgba centre = rgb(38, 128, 78), edge = rgb(8, 56, 34);
    Rgba at(int x, int y) const {
        const float dx = float(x) - cx, dy = float(y) - cy;
        Rgba col = mix(centre, edge, std::min(1.0f, (dx * dx + dy * dy) * spread));
        // Felt grain: a cheap integer hash of the cloth's own pixel, stable for every window.
        unsigned n = unsigned(x) * 374761393u + unsigned(y) * 668265263u;
        n = (n ^ (n >> 13)) * 1274126177u;
        const float grain = (float((n >> 16) & 255) / 255.0f - 0.5f) * 0.035f;
        return Rgba{col.r + grain, col.g + grain, col.b + grain, 1};
    }
};

Felt feltOf(float fullW, float fullH) {
    return Felt{fullW / 2, fullH * 0.45f, 1.4f / ((fullW * fullW + fullH * fullH) * 0.36f)};
}

}  // namespace

void paintCloth(Canvas& c, float fullW, float fullH, int ox, int oy) {
    const Felt felt = feltOf(fullW, fullH);
    c.shade([&](int x, int y) { return felt.at(x + ox, y + oy); });
}

// The felt is painted wherever a frame changes: on x86-64 Linux the pixels are also painted
// eight at a time where the processor can (chosen when the program loads).
#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__)
__attribute__((target_clones("avx2", "default")))
#endif
void paintClothArgb(std::uint32_t* out, int w, int h, float fullW, float fullH, int ox, int oy) {
    // Straight to opaque words, with the very sums of Felt::at arranged so that the compiler
    // paints a block of pixels at once: a whole window of felt is painted when a table opens.
    const Felt felt = feltOf(fullW, fullH);
    const Rgba from = felt.centre, to = felt.edge;
    const float dr = to.r - from.r, dg = to.g - from.g, db = to.b - from.b;
    // The felt's colours keep every channel inside 0..1, grain included: no clamp needed.
    const auto byte = [](float v) { return std::uint32_t(int(v * 255.0f + 0.5f)); };
    const int kOneBits = eng::compat::bitCast<int>(1.0f);
    for (int y = 0; y < h; ++y, out += w) {
        const float dy = float(y + oy) - felt.cy, dy2 = dy * dy;
        const unsigned rowHash = unsigned(ox) * 374761393u + unsigned(y + oy) * 668265263u;
        const auto pixel = [&](int x) {
            const float dx = float(x + ox) - felt.cx;
            // min(d, 1) taken on the bits without a branch (d is never negative): a compare
            // and a branch would keep the compiler from painting pixels side by side.
            const float d = (dx * dx + dy2) * felt.spread;
            const int bits = eng::compat::bitCast<int>(d), below = (bits - kOneBits) >> 31;
            const float t = eng::compat::bitCast<float>((bits & below) | (kOneBits & ~below));
            // The hash of (x + ox, y + oy), the first product stepped along the row.
            unsigned n = unsigned(x) * 374761393u + rowHash;
            n = (n ^ (n >> 13)) * 1274126177u;
            const float grain = (float((n >> 16) & 255) / 255.0f - 0.5f) * 0.035f;
            return 0xff000000u | (byte(from.r + dr * t + grain) << 16) |
                   (byte(from.g + dg * t + grain) << 8) | byte(from.b + db * t + grain);
        };
        for (int x = 0; x < w; ++x) out[x] = pixel(x);
    }
}

// The name must match exactly; an unknown one returns false and leaves the canvas untouched.
bool ArtPainter::paintUi(const std::string& name, Canvas& c) {
    float w = float(c.width()), h = float(c.height());
    if (name == "white") {
        Path p;
        p.rect(0, 0, w, h);
        c.fill(p, rgb(255, 255, 255));
    } else if (name == "dim") {
        Path p;
        p.rect(0, 0, w, h);
        c.fill(p, rgb(0, 0, 0, 0.6f));
    } else if (name == "labelBg") {
        Path p;
        // A radius of half the height rounds the ends into semicircles.
        p.roundedRect(0, 0, w, h, h / 2);
        c.fill(p, rgb(12, 16, 24, 0.72f));
    } else if (name == "button") {
        buttonFace(c, std::min(h * 0.3f, w / 2));
    } else if (name == "button-round") {
        buttonFace(c, std::min(w, h) / 2);
    } else if (name == "panel") {
        // For a 400 by 300 panel the radius is 18 and the gold border 3.6, leaving an inner radius
        // of 14.4.
        float r = std::min(w, h) * 0.06f, b = std::max(2.0f, std::min(w, h) * 0.012f);
        Path p;
        p.roundedRect(0, 0, w, h, r);
        c.fill(p, rgb(206, 160, 64));
        Path in;
        in.roundedRect(b, b, w - 2 * b, h - 2 * b, std::max(0.0f, r - b));
        c.fill(in, Paint::linear({0, 0}, rgb(36, 48, 70, 0.97f), {0, h}, rgb(18, 24, 38, 0.97f)));
    } else if (name == "cloth") {
        paintCloth(c, w, h, 0, 0);
    } else if (name == "cross") {
        float s = std::min(w, h), t = s * 0.16f;
        Path p;
        // Both strokes share one path and one fill, so the translucent red is not laid twice where
        // they cross.
        p.strokePolyline(
            {{w / 2 - s * 0.36f, h / 2 - s * 0.36f}, {w / 2 + s * 0.36f, h / 2 + s * 0.36f}}, t);
        p.strokePolyline(
            {{w / 2 + s * 0.36f, h / 2 - s * 0.36f}, {w / 2 - s * 0.36f, h / 2 + s * 0.36f}}, t);
        c.fill(p, rgb(226, 30, 36, 0.92f));
    } else if (name == "spinner") {
        spinner(c);
    } else if (name == "slot") {
        float r = std::min(w, h) * 0.075f, t = std::max(1.5f, w * 0.025f);
        Path fillP;
        fillP.roundedRect(0, 0, w, h, r);
        c.fill(fillP, rgb(255, 255, 255, 0.06f));
        Path ring;
        ring.roundedRing(0, 0, w, h, r, t);
        c.fill(ring, rgb(255, 255, 255, 0.32f));
    } else if (name == "sound-on" || name == "sound-off") {
        speaker(c, name == "sound-on");
    } else if (name == "logo") {
        logo(c, mGlyphs);
    } else if (name == "focus") {
        focusRing(c, rgb(110, 225, 255));
    } else if (name == "hint") {
        focusRing(c, rgb(255, 196, 40));
    } else if (name == "gear") {
        gear(c);
    } else if (name == "glow") {
        glow(c);
    } else if (name == "shadow") {
        shadow(c);
    } else {
        return false;
    }
    return true;
}

}  // namespace eng::art
