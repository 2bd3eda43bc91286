// The three court pictures (Jack, Queen, King): a framed, stylised half figure of our own design.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/Art.h"

namespace eng::art {

namespace {

// The picture is designed in a 100 x 140 box and scaled to fit the canvas.
constexpr float kW = 100, kH = 140;

// Lets the figures be drawn in design units on a canvas of any size. Paths go through the
// transform x, while gradient points must already be pixels, which is what px and vertical are
// for. It holds the canvas by reference, so it must not outlive it. paintCourt makes one Pen and
// hands it to the figure routines, which layer shapes from back to front.
struct Pen {
    Canvas& c;
    Xform x;
    Pt px(Pt p) const { return x.apply(p); }
    void fill(const Path& p, const Paint& paint) {
        // The transform is set for this one fill and then reset to identity, not to what was there
        // before; text drawn afterwards counts on that.
        c.setTransform(x);
        c.fill(p, paint);
        c.setTransform({});
    }
    void fill(const Path& p, Rgba colour) { fill(p, Paint::flat(colour)); }
    // Takes design heights and returns a pixel paint. At scale 2 with no offset, y 86 to 138
    // becomes 172 to 276.
    Paint vertical(float y0, Rgba c0, float y1, Rgba c1) const {
        return Paint::linear(px({0, y0}), c0, px({0, y1}), c1);
    }
    void ellipse(float cx, float cy, float rx, float ry, Rgba colour) {
        Path p;
        p.ellipse(cx, cy, rx, ry);
        fill(p, colour);
    }
    // The width is in design units as well: 2.2 comes out 4.4 px wide at scale 2.
    void line(std::vector<Pt> pts, float width, Rgba colour) {
        Path p;
        p.strokePolyline(pts, width);
        fill(p, colour);
    }
};

const Rgba kGold = rgb(222, 176, 64);
const Rgba kGoldDark = rgb(150, 104, 24);
const Rgba kSkin = rgb(246, 210, 174);
const Rgba kInk = rgb(40, 28, 24);

// Goes before the face, because the neck and the king's beard lie over the collar.
void robe(Pen& pen, Rgba colour, Rgba trim) {
    Path body;
    // Symmetrical about x = 50. The hem at 138 ends under the rim, whose inner edge is at 137, so
    // no gap shows below the robe.
    body.moveTo({10, 138});
    body.cubicTo({10, 110}, {16, 94}, {40, 86});
    body.lineTo({60, 86});
    body.cubicTo({84, 94}, {90, 110}, {90, 138});
    body.close();
    pen.fill(body, pen.vertical(86, mix(colour, rgb(255, 255, 255), 0.18f), 138,
                                mix(colour, rgb(0, 0, 0), 0.3f)));
    Path collar;
    // A V-shaped band: the outer edge runs down to (50, 112), where the seam begins, and the inner
    // notch stops at (50, 98).
    collar.polygon({{36, 86}, {50, 112}, {64, 86}, {58, 84}, {50, 98}, {42, 84}});
    pen.fill(collar, trim);
    // A centre seam with buttons.
    pen.line({{50, 112}, {50, 138}}, 2.2f, trim);
    for (float y : {118.0f, 126.0f, 134.0f}) pen.ellipse(50, y, 2.0f, 2.0f, kGold);
}

// The head spans x 34 to 66 and y 39 to 77. Hair and headgear are left to the callers, which add
// them afterwards to cover its top.
void face(Pen& pen, bool beard) {
    Path neck;
    neck.rect(44, 72, 12, 16);
    // Slightly darker than the skin, so the chin stands out against the neck.
    pen.fill(neck, mix(kSkin, rgb(0, 0, 0), 0.1f));
    pen.ellipse(50, 58, 16, 19, kSkin);
    pen.ellipse(43.5f, 56, 2.0f, 2.4f, kInk);
    pen.ellipse(56.5f, 56, 2.0f, 2.4f, kInk);
    pen.line({{40, 51}, {46, 50}}, 1.3f, kInk);
    pen.line({{54, 50}, {60, 51}}, 1.3f, kInk);
    pen.line({{50, 58}, {48.5f, 64}, {51, 64.5f}}, 1.1f, mix(kSkin, kInk, 0.4f));
    // Half-transparent, so the cheeks tint the skin already painted.
    pen.ellipse(42, 64, 3, 2, rgb(240, 160, 150, 0.5f));
    pen.ellipse(58, 64, 3, 2, rgb(240, 160, 150, 0.5f));
    if (beard) {
        Path b;
        // Runs down the outer edge to the tip at (50, 94) and back along an inner curve at about y
        // 72, leaving the middle of the face free.
        b.moveTo({34, 60});
        b.cubicTo({36, 78}, {44, 90}, {50, 94});
        b.cubicTo({56, 90}, {64, 78}, {66, 60});
        b.cubicTo({62, 70}, {56, 72}, {50, 72});
        b.cubicTo({44, 72}, {38, 70}, {34, 60});
        b.close();
        pen.fill(b, pen.vertical(60, rgb(250, 250, 250), 94, rgb(196, 198, 206)));
        // The moustache takes the place of the mouth, which only the beardless face gets.
        pen.line({{43, 69}, {47, 67.5f}, {50, 68.5f}, {53, 67.5f}, {57, 69}}, 2.2f,
                 rgb(210, 210, 218));
    } else {
        pen.line({{46, 69}, {50, 70.5f}, {54, 69}}, 1.5f, rgb(180, 50, 60));
    }
}

void king(Pen& pen) {
    robe(pen, rgb(172, 28, 40), rgb(250, 248, 240));
    // Ermine spots on the collar.
    for (Pt p : {Pt{42, 88}, Pt{58, 88}, Pt{46, 95}, Pt{54, 95}})
        pen.ellipse(p.x, p.y, 1.1f, 1.6f, kInk);
    // Sceptre in the right hand.
    pen.line({{80, 138}, {80, 84}}, 3.2f, kGoldDark);
    pen.ellipse(80, 80, 5.5f, 5.5f, kGold);
    // The cross is longer than the orb's radius of 5.5, so its ends stick out, most of all at the
    // top.
    pen.line({{80, 72}, {80, 88}}, 1.2f, kGoldDark);
    pen.line({{74, 80}, {86, 80}}, 1.2f, kGoldDark);
    face(pen, true);
    Path hair;
    // Covers y 37 to 55; the crown and its band hide the upper part down to 45, leaving a fringe
    // below.
    hair.ellipse(50, 46, 17, 9);
    pen.fill(hair, rgb(224, 224, 230));
    Path crown;
    crown.polygon(
        {{31, 44}, {30, 22}, {38, 32}, {44, 14}, {50, 28}, {56, 14}, {62, 32}, {70, 22}, {69, 44}});
    pen.fill(crown, pen.vertical(14, rgb(255, 226, 120), 44, kGoldDark));
    Path band;
    // Covers the crown's lower edge at y 44; the jewels at 41.5 sit on its centre line.
    band.rect(30, 38, 40, 7);
    pen.fill(band, kGoldDark);
    pen.ellipse(40, 41.5f, 2.2f, 2.2f, rgb(200, 20, 40));
    pen.ellipse(50, 41.5f, 2.6f, 2.6f, rgb(30, 90, 200));
    pen.ellipse(60, 41.5f, 2.2f, 2.2f, rgb(200, 20, 40));
    // One pearl for each outer or tall point of the crown, a unit above its tip.
    for (Pt p : {Pt{30, 21}, Pt{44, 13}, Pt{56, 13}, Pt{70, 21}})
        pen.ellipse(p.x, p.y, 2.2f, 2.2f, rgb(255, 240, 200));
}

void queen(Pen& pen) {
    Path locks;
    // Painted before the robe and face, so the long hair falls behind both.
    locks.moveTo({33, 52});
    locks.cubicTo({26, 70}, {28, 86}, {24, 98});
    locks.lineTo({40, 92});
    locks.lineTo({60, 92});
    locks.lineTo({76, 98});
    locks.cubicTo({72, 86}, {74, 70}, {67, 52});
    locks.close();
    pen.fill(locks, pen.vertical(52, rgb(120, 66, 30), 98, rgb(80, 40, 16)));
    robe(pen, rgb(42, 74, 170), kGold);
    // A rose held before the chest.
    pen.line({{24, 134}, {28, 104}}, 1.8f, rgb(40, 120, 60));
    Path leaf;
    leaf.ellipse(23, 118, 4, 2);
    pen.fill(leaf, rgb(50, 140, 70));
    // Two circles on one centre make the bloom and hide the upper end of the stem.
    pen.ellipse(28, 101, 6, 6, rgb(206, 30, 60));
    pen.ellipse(28, 101, 3, 3, rgb(240, 90, 110));
    face(pen, false);
    Path hair;
    // An arch: out over the head, then back along a higher inner curve, so it frames the face
    // without covering it.
    hair.moveTo({33, 56});
    hair.cubicTo({32, 36}, {46, 34}, {50, 40});
    hair.cubicTo({54, 34}, {68, 36}, {67, 56});
    hair.cubicTo({62, 44}, {56, 42}, {50, 44});
    hair.cubicTo({44, 42}, {38, 44}, {33, 56});
    hair.close();
    pen.fill(hair, rgb(120, 66, 30));
    Path tiara;
    tiara.moveTo({34, 40});
    tiara.quadTo({38, 28}, {42, 36});
    // Control points pull the curve without being reached: the first bump, aimed at y 28, tops out
    // near 33, which is why its pearl sits at 32.
    tiara.quadTo({46, 20}, {50, 30});
    tiara.quadTo({54, 20}, {58, 36});
    tiara.quadTo({62, 28}, {66, 40});
    tiara.close();
    pen.fill(tiara, pen.vertical(20, rgb(255, 230, 130), 40, kGoldDark));
    for (Pt p : {Pt{38, 32}, Pt{50, 26}, Pt{62, 32}})
        pen.ellipse(p.x, p.y, 2.3f, 2.3f, rgb(252, 250, 246));
    pen.ellipse(50, 36, 2.2f, 2.6f, rgb(200, 20, 60));
}

void jack(Pen& pen) {
    robe(pen, rgb(24, 118, 82), kGold);
    // A halberd at his side.
    pen.line({{82, 138}, {82, 66}}, 2.6f, rgb(120, 80, 40));
    Path blade;
    // Comes after the shaft to cover its top end at y 66.
    blade.polygon({{82, 54}, {86, 66}, {92, 70}, {82, 74}});
    pen.fill(blade, pen.vertical(54, rgb(230, 234, 240), 74, rgb(150, 156, 170)));
    face(pen, false);
    Path hair;
    hair.moveTo({34, 62});
    hair.cubicTo({30, 44}, {40, 38}, {50, 38});
    hair.cubicTo({60, 38}, {70, 44}, {66, 62});
    hair.cubicTo({64, 50}, {58, 46}, {50, 46});
    hair.cubicTo({42, 46}, {36, 50}, {34, 62});
    hair.close();
    pen.fill(hair, rgb(150, 92, 40));
    Path cap;
    cap.moveTo({30, 44});
    cap.cubicTo({30, 28}, {70, 26}, {72, 42});
    cap.cubicTo({60, 46}, {40, 46}, {30, 44});
    cap.close();
    pen.fill(cap, pen.vertical(28, rgb(214, 44, 52), 46, rgb(140, 20, 30)));
    Path brim;
    // Hides the line where the cap meets the hair.
    brim.rect(31, 41, 40, 4);
    pen.fill(brim, kGold);
    Path feather;
    // Painted last, since its foot overlaps both cap and brim.
    feather.moveTo({64, 38});
    feather.cubicTo({70, 22}, {80, 12}, {90, 10});
    feather.cubicTo({84, 20}, {76, 32}, {68, 42});
    feather.close();
    pen.fill(feather, pen.vertical(10, rgb(255, 255, 255), 42, rgb(230, 220, 180)));
}

}  // namespace

void paintCourt(Canvas& c, GlyphSource& glyphs, char rank) {
    float w = float(c.width()), h = float(c.height());
    // One scale for both axes keeps the proportions, and the spare space is split evenly: 200 x
    // 300 gives s = 2 and oy = 10.
    float s = std::min(w / kW, h / kH);
    float ox = (w - kW * s) / 2, oy = (h - kH * s) / 2;
    Pen pen{c, Xform::scale(s, s).then(Xform::translate(ox, oy))};

    Path frame;
    frame.roundedRect(1, 1, kW - 2, kH - 2, 8);
    pen.fill(frame, kGoldDark);
    Path field;
    field.roundedRect(3, 3, kW - 6, kH - 6, 6.5f);
    pen.fill(field, pen.vertical(3, rgb(255, 246, 220), kH - 3, rgb(240, 214, 160)));
    // A soft glow behind the head.
    Path glow;
    glow.ellipse(50, 56, 40, 40);
    // The colour fades to alpha 0 exactly at the ellipse's edge, so no outline shows. A radius is
    // a length, so it is multiplied by s instead of going through px.
    pen.fill(glow, Paint::radial(pen.px({50, 56}), 40 * s, rgb(255, 255, 240, 0.8f),
                                 rgb(255, 250, 230, 0.0f)));

    // Any other rank gets the jack's figure, while the badge still shows the character passed in.
    if (rank == 'K')
        king(pen);
    else if (rank == 'Q')
        queen(pen);
    else
        jack(pen);

    // The figure is cut at the frame's inner edge: repaint the rim over anything that spilled.
    Path rim;
    // Its inner edge at 3 meets the field's, so it must follow the figure and precede the badge,
    // which overlaps the field.
    rim.roundedRing(0, 0, kW, kH, 9, 3);
    c.setTransform(pen.x);
    c.fill(rim, kGoldDark);
    c.setTransform({});

    // The rank letter in the top corner of the frame.
    std::string letter(1, rank);
    // Text is placed in pixels: the badge centre goes through px and both sizes are multiplied by
    // s.
    Pt at = pen.px({13, 15});
    Path badge;
    badge.ellipse(13, 15, 8.5f, 8.5f);
    pen.fill(badge, kGoldDark);
    drawText(c, glyphs, Face::SerifBold, letter, at.x, at.y, 9.5f * s, 14 * s,
             Paint::flat(rgb(255, 244, 210)));
}

}  // namespace eng::art
