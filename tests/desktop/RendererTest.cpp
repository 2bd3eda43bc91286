// The node renderer draws by depth, puts the drag layer on top, and honours colour, alpha,
// rotation and inactive nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "SurfaceRenderer.h"
#include "cards/CardAtlas.h"
#include "interaction/UiAtlas.h"
#include "platform/Widgets.h"

namespace {

// A square of plain colour, `side` world units wide, at world (x, y).
eng::Sprite& square(eng::World& w, const char* name, float x, float y, float side, int depth,
                    eng::Color c, eng::Node* parent = nullptr) {
    eng::Node& n = w.createNode(name, parent);
    n.setPosition({x, y, 0});
    auto& s = n.addComponent<eng::Sprite>();
    s.atlas = &uiAtlas();
    s.spriteName = "white";
    s.size = {side, side};
    s.depth = depth;
    s.color = c;
    return s;
}

// The table's felt, `size` world units, centred at world (0, 0).
eng::Sprite& felt(eng::World& w, eng::Vec2 size, int depth = 0) {
    auto& s = w.createNode("cloth").addComponent<eng::Sprite>();
    s.atlas = &uiAtlas();
    s.spriteName = "cloth";
    s.size = size;
    s.depth = depth;
    return s;
}

const eng::Color kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};

// World (0, 0) is the centre of the 200 x 200 surface; one world unit is 100 pixels.
TEST(Renderer, HigherDepthIsDrawnOverLowerWhateverTheTreeOrder) {
    struct Case {
        int redDepth, blueDepth;
        bool redOnTop;
    };
    for (Case c : {Case{1, 2, false}, Case{5, 2, true}, Case{-3, -4, true}}) {
        eng::World world;
        SurfaceRenderer r(200, 200);
        square(world, "red", 0, 0, 1, c.redDepth, kRed);
        square(world, "blue", 0.2f, 0, 1, c.blueDepth, kBlue);
        r.draw(world);
        Rgb overlap = r.at(110, 100);
        EXPECT_EQ(overlap.r > 200, c.redOnTop) << c.redDepth << " vs " << c.blueDepth;
        EXPECT_EQ(overlap.b > 200, !c.redOnTop);
        EXPECT_GT(r.at(60, 100).r, 200);   // red alone
        EXPECT_GT(r.at(165, 100).b, 200);  // blue alone
    }
}

TEST(Renderer, DragLayerIsDrawnAboveEverything) {
    eng::World world;
    SurfaceRenderer r(200, 200);
    eng::Node& layer = world.createNode("DragLayer");
    world.setDragLayer(&layer);
    square(world, "card", 0, 0, 1, 600, kRed);
    square(world, "dragged", 0.2f, 0, 1, -50, kBlue, &layer);
    r.draw(world);
    EXPECT_GT(r.at(110, 100).b, 200);
    EXPECT_LT(r.at(110, 100).r, 50);
}

TEST(Renderer, TheOverlayIsDrawnAboveTheDragLayer) {
    eng::World world;
    SurfaceRenderer r(200, 200);
    eng::Node& layer = world.createNode("DragLayer");
    world.setDragLayer(&layer);
    eng::Node& overlay = world.createNode("Overlay");
    world.setOverlay(&overlay);
    square(world, "dragged", 0, 0, 1, 2'000'000'000, kRed, &layer);
    square(world, "veil", 0.2f, 0, 1, 0, kBlue, &overlay);
    r.draw(world);
    EXPECT_GT(r.at(110, 100).b, 200);
    EXPECT_LT(r.at(110, 100).r, 50);
}

TEST(Renderer, InactiveDisabledAndTransparentWidgetsDrawNothing) {
    eng::World world;
    SurfaceRenderer r(200, 200);
    square(world, "hidden", -0.5f, 0, 0.4f, 1, kRed).node().setActive(false);
    square(world, "off", 0, 0, 0.4f, 1, kRed).setEnabled(false);
    square(world, "clear", 0.5f, 0, 0.4f, 1, kRed).node().setAlpha(0);
    r.draw(world);
    for (int x : {50, 100, 150}) EXPECT_LT(r.at(x, 100).r, 100) << x;
}

TEST(Renderer, HalfAlphaBlendsWithWhatLiesBelow) {
    eng::World world;
    SurfaceRenderer r(200, 200);
    square(world, "below", 0, 0, 1, 0, kBlue);
    square(world, "above", 0, 0, 1, 1, kRed).node().setAlpha(0.5f);
    r.draw(world);
    Rgb p = r.at(100, 100);
    EXPECT_NEAR(p.r, 128, 12);
    EXPECT_NEAR(p.b, 127, 12);
}

TEST(Renderer, RotationTurnsTheQuadAboutItsCentre) {
    eng::World world;
    SurfaceRenderer r(200, 200);
    eng::Sprite& bar = square(world, "bar", 0, 0, 1, 0, kGreen);
    bar.size = {1.6f, 0.2f};  // 160 x 20 pixels, lying flat
    r.draw(world);
    EXPECT_GT(r.at(30, 100).g, 200);
    EXPECT_LT(r.at(100, 30).g, 100);
    bar.node().setLocalRotation({0, 0, 90});  // now standing up
    r.draw(world);
    EXPECT_LT(r.at(30, 100).g, 100);
    EXPECT_GT(r.at(100, 30).g, 200);
}

TEST(Renderer, WidgetColourTintsTheSprite) {
    eng::World world;
    SurfaceRenderer r(200, 200);
    square(world, "tinted", 0, 0, 1, 0, eng::Color{40, 200, 90, 255});
    r.draw(world);
    Rgb p = r.at(100, 100);
    EXPECT_NEAR(p.r, 40, 3);
    EXPECT_NEAR(p.g, 200, 3);
    EXPECT_NEAR(p.b, 90, 3);
}

TEST(Renderer, LabelsDrawTextInTheirColour) {
    eng::World world;
    SurfaceRenderer r(400, 200);
    eng::Node& n = world.createNode("label");
    n.setLocalScale({2.0f / 200, 2.0f / 200, 1});  // one unit of the label = one pixel
    auto& label = n.addComponent<eng::Label>();
    label.color = kRed;
    label.setFontSize(60);
    label.setText("WWWW");
    r.draw(world);
    int red = 0;
    for (int y = 60; y < 140; ++y)
        for (int x = 100; x < 300; ++x) red += r.at(x, y).r > 200 && r.at(x, y).g < 80;
    EXPECT_GT(red, 1000);
}

// Sum of the colour differences of two drawings, over the whole surface (or the largest
// difference of one pixel).
long difference(const SurfaceRenderer& a, const SurfaceRenderer& b, bool largest = false) {
    long sum = 0, most = 0;
    for (int y = 0; y < a.surface->h; ++y)
        for (int x = 0; x < a.surface->w; ++x) {
            Rgb p = a.at(x, y), q = b.at(x, y);
            const long d = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            sum += d;
            most = std::max(most, d);
        }
    return largest ? most : sum;
}

// A mirrored picture at a right angle is painted mirrored and turned in advance; it must look
// as the picture turned and flipped while drawing (a hair off the right angle) does.
TEST(Renderer, MirroredPicturesAtRightAnglesMatchTheFlippedCopy) {
    for (float angle : {0.0f, 90.0f, 180.0f, -90.0f}) {
        SurfaceRenderer exact(200, 200), nearly(200, 200), plain(200, 200);
        auto drawJack = [&](SurfaceRenderer& r, float degrees, float mirror) {
            eng::World world;
            eng::Node& n = world.createNode("jack");
            n.setLocalScale({1, mirror, 1});
            n.setLocalRotation({0, 0, degrees});
            auto& s = n.addComponent<eng::Sprite>();
            s.atlas = &cardAtlas();
            s.spriteName = "jack_01";
            s.size = {1.0f, 1.4f};
            r.draw(world);
        };
        drawJack(exact, angle, -1);
        drawJack(nearly, angle + 0.05f, -1);
        drawJack(plain, angle, 1);
        const long mirrorShows = difference(exact, plain);
        EXPECT_GT(mirrorShows, 200000) << angle;  // the picture is not symmetric
        EXPECT_LT(difference(exact, nearly), mirrorShows / 8) << angle;
    }
}

// Cards at right angles stacked as in the side hands: each one's covered rows are skipped.
// The picture must match the same stack drawn without any shortcut (alpha a hair below 255):
// the top card whole, the ones below in their uncovered strips, a half-transparent card
// still showing what lies under it, and a square between two cards still over the lower one.
TEST(Renderer, StackedCardsLookAsWhenEveryCardIsDrawnWhole) {
    struct Case {
        const char* what;
        float angle, stepX, stepY;  // each card's offset from the one below, world units
        float topAlpha;
        bool squareBetween;
    };
    for (Case c : {Case{"sideways, stacking down", 90, 0, -0.12f, 1, false},
                   Case{"sideways, stacking up", -90, 0, 0.12f, 1, false},
                   Case{"upright, stacking right", 0, 0.12f, 0, 1, false},
                   Case{"half-transparent top card", 90, 0, -0.12f, 0.5f, false},
                   Case{"square between two cards", 90, 0, -0.12f, 1, true},
                   Case{"cards shifted sideways too", 90, 0.05f, -0.12f, 1, false}}) {
        auto drawStack = [&](SurfaceRenderer& r, std::uint8_t alpha) {
            eng::World world;
            square(world, "below", 0, 0, 2, -1, kBlue);
            for (int i = 0; i < 5; ++i) {
                eng::Node& n = world.createNode("card");
                n.setPosition({c.stepX * float(i - 2), c.stepY * float(i - 2), 0});
                n.setLocalRotation({0, 0, c.angle});
                if (i == 4) n.setAlpha(c.topAlpha);
                auto& s = n.addComponent<eng::Sprite>();
                s.atlas = &cardAtlas();
                s.spriteName = i % 2 ? "jack_01" : "back5";
                s.size = {0.5f, 0.7f};
                s.depth = 10 + 2 * i;
                s.color.a = alpha;
            }
            if (c.squareBetween) square(world, "between", 0, 0.19f, 0.06f, 15, kRed);
            r.draw(world);
        };
        SurfaceRenderer fast(200, 200), whole(200, 200);
        drawStack(fast, 255);
        drawStack(whole, 254);
        // Alpha 254 shifts a pixel by a step or two; a wrongly hidden strip by far more.
        EXPECT_LE(difference(fast, whole, true), 9) << c.what;
        if (c.squareBetween) {
            EXPECT_GT(fast.at(100, 81).r, 200) << c.what;
        }
    }
}

// The felt beneath a card's opaque inside is not painted: the frame must be the one where the
// felt is painted everywhere (alpha a hair below 255 leaves nothing opaque), whether the frame is
// drawn whole or only a part of it changes, with cards overlapping and one at the window's edge.
TEST(Renderer, FeltLeftOutUnderOpaqueCardsLooksAsWhenPaintedEverywhere) {
    auto drawTable = [](SurfaceRenderer& r, std::uint8_t alpha, float lastX) {
        eng::World world;
        felt(world, {2, 2});
        const float xs[] = {-0.6f, -0.35f, 0.4f, lastX};
        for (int i = 0; i < 4; ++i) {
            eng::Node& n = world.createNode("card");
            n.setPosition({xs[i], i == 3 ? 0.2f : 0.0f, 0});
            auto& card = n.addComponent<eng::Sprite>();
            card.atlas = &cardAtlas();
            card.spriteName = i % 2 ? "jack_01" : "back5";
            card.size = {0.5f, 0.7f};
            card.depth = 10 + i;
            card.color.a = alpha;
        }
        return r.nodes->drawChanges(world, 0, 0, r.surface->w, r.surface->h);
    };
    SurfaceRenderer fast(200, 200), everywhere(200, 200);
    for (float lastX : {0.9f, 0.1f}) {  // a card at the edge, then moved over another
        const std::vector<SDL_Rect> changed = drawTable(fast, 255, lastX);
        drawTable(everywhere, 254, lastX);
        SDL_RenderFlush(fast.renderer);
        SDL_RenderFlush(everywhere.renderer);
        EXPECT_FALSE(changed.empty());
        // Alpha 254 shifts a pixel by a step or two; felt left out where it shows by far more.
        EXPECT_LE(difference(fast, everywhere, true), 9) << lastX;
    }
}

// The window is cleared unless an opaque cloth covers all of it.
TEST(Renderer, OutputNotCoveredByTheClothIsCleared) {
    SurfaceRenderer r(200, 200);
    {
        eng::World world;
        square(world, "red", 0, 0, 2, 0, kRed);
        r.draw(world);
    }
    eng::World world;
    eng::Node& n = world.createNode("cloth");
    n.setPosition({0.5f, 0, 0});
    auto& s = n.addComponent<eng::Sprite>();
    s.atlas = &uiAtlas();
    s.spriteName = "cloth";
    s.size = {1, 2};
    r.draw(world);
    EXPECT_LT(r.at(20, 100).r, 100);                // cleared, not last frame's red
    EXPECT_GT(r.at(160, 100).g, r.at(160, 100).r);  // the cloth
}

// The trick slots lying on a cloth are drawn into its texture once. The frame must be the one
// drawn with the slots blended on top (forced here by a transparent widget between the cloth
// and the slots), also after the slots move or one goes, with a card lying over a slot.
TEST(Renderer, SlotsDrawnIntoTheClothLookAsWhenDrawnOnTop) {
    struct Case {
        const char* what;
        float shift;  // how far the slots move after the first frame, world units
        bool hideOne;
    };
    for (Case c :
         {Case{"as placed", 0, false}, Case{"moved", 0.3f, false}, Case{"one hidden", 0, true}}) {
        auto drawTable = [&](SurfaceRenderer& r, bool somethingBetween, bool withSlots = true) {
            eng::World world;
            felt(world, {2.5f, 2}, -100);
            if (somethingBetween) square(world, "clear", 0, 0, 0.2f, -50, eng::Color{0, 0, 0, 0});
            std::vector<eng::Node*> slots;
            for (eng::Vec2 at : {eng::Vec2{0, 0.4f}, {-0.45f, 0}, {0.45f, 0}, {0.9f, -0.85f}}) {
                eng::Node& n = world.createNode("slot");
                n.setPosition({at.x, at.y, 0});
                auto& s = n.addComponent<eng::Sprite>();
                s.atlas = &uiAtlas();
                s.spriteName = "slot";
                s.size = {0.35f, 0.5f};
                s.depth = -10;
                n.setActive(withSlots);
                slots.push_back(&n);
            }
            eng::Node& card = world.createNode("card");
            card.setPosition({0.1f, 0.3f, 0});
            auto& face = card.addComponent<eng::Sprite>();
            face.atlas = &cardAtlas();
            face.spriteName = "jack_01";
            face.size = {0.35f, 0.5f};
            r.draw(world);
            for (eng::Node* n : slots) n->setPosition(n->position() + eng::Vec3{c.shift, 0, 0});
            if (c.hideOne) slots[1]->setActive(false);
            r.draw(world);
        };
        SurfaceRenderer baked(200, 200), onTop(200, 200), bare(200, 200), painted(200, 200);
        for (SurfaceRenderer* r : {&baked, &onTop, &bare}) r->nodes->paintFeltWhereDrawn(false);
        drawTable(baked, false);
        drawTable(onTop, true);
        drawTable(bare, false, false);
        drawTable(painted, false);  // the felt painted where drawn, the slots blended on it
        EXPECT_EQ(difference(baked, onTop, true), 0) << c.what;
        EXPECT_EQ(difference(painted, baked, true), 0) << c.what;
        EXPECT_GT(difference(baked, bare), 1000) << c.what;  // the slots show
    }
}

// A card's parts turned together are laid into one upright picture and turned once (once its
// parts' pixels are kept, from its second frame as it is): it must look as the parts turned one
// by one (each placed to whole pixels on its own, so edges may move a little), and the laid
// picture is let go once the card is no longer drawn. Parts without their face beneath are
// drawn one by one.
TEST(Renderer, ACardsPartsTurnedAsOnePictureLookAsTurnedOneByOne) {
    struct Part {
        const char* name;
        float x, y, w, h, turn;
        eng::Color color;
    };
    const eng::Color white{255, 255, 255, 255};
    const Part parts[] = {{"front_02_1", 0, 0, 1.0f, 1.4f, 0, white},
                          {"queen_01", 0, 0, 0.6f, 0.81f, 0, white},
                          {"queen_red_n", -0.36f, 0.55f, 0.2f, 0.22f, 0, white},
                          {"symbol_heart_1", -0.36f, 0.34f, 0.15f, 0.15f, 0, white},
                          {"symbol_heart_1", 0.36f, -0.55f, 0.15f, 0.15f, 180, white},
                          {"cards/overlay", 0, 0, 1.0f, 1.4f, 0, eng::Color{40, 60, 200, 110}}};
    // together: the parts are children of the card; else each has a node of its own between.
    auto drawCard = [&](SurfaceRenderer& r, float angle, bool together, bool shown = true,
                        bool withFace = true) {
        eng::World world;
        felt(world, {2, 2});
        eng::Node& card = world.createNode("card");
        card.setPosition({0.07f, -0.04f, 0});
        card.setLocalRotation({0, 0, angle});
        card.setActive(shown);
        int depth = 10;
        for (const Part& p : parts) {
            if (!withFace && &p == &parts[0]) continue;
            eng::Node& holder = together ? card : card.createChild("holder");
            eng::Node& n = holder.createChild(p.name);
            n.setLocalPosition({p.x, p.y, 0});
            n.setLocalRotation({0, 0, p.turn});
            eng::Widget* w = nullptr;
            if (std::string(p.name).find('/') != std::string::npos) {
                auto& image = n.addComponent<eng::Image>();
                image.resource = p.name;
                w = &image;
            } else {
                auto& sprite = n.addComponent<eng::Sprite>();
                sprite.atlas = &cardAtlas();
                sprite.spriteName = p.name;
                w = &sprite;
            }
            w->size = {p.w, p.h};
            w->depth = depth++;
            w->color = p.color;
        }
        r.draw(world);
    };
    for (float angle : {17.0f, -33.5f, 128.0f}) {
        SurfaceRenderer laid(300, 300), oneByOne(300, 300);
        // Laid once its parts are painted and it lies still.
        for (int frame = 0; frame < 2; ++frame) {
            drawCard(laid, angle, true);
            EXPECT_EQ(laid.nodes->laidPictures(), 0u) << angle;
        }
        drawCard(laid, angle, true);
        drawCard(oneByOne, angle, false);
        EXPECT_EQ(laid.nodes->laidPictures(), 1u) << angle;
        EXPECT_EQ(oneByOne.nodes->laidPictures(), 0u) << angle;
        // Each channel within a few levels of the range the one-by-one drawing spans there and a
        // pixel round (where a part lies a fraction of a pixel away, an edge takes a value
        // between): a part two pixels off, or the lower mark left unturned, falls outside.
        const auto near = [&](int x, int y) {
            const Rgb p = laid.at(x, y);
            Rgb low{255, 255, 255}, high{0, 0, 0};
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const Rgb q = oneByOne.at(x + dx, y + dy);
                    low = {std::min(low.r, q.r), std::min(low.g, q.g), std::min(low.b, q.b)};
                    high = {std::max(high.r, q.r), std::max(high.g, q.g), std::max(high.b, q.b)};
                }
            const auto within = [](int v, int lo, int hi) { return v >= lo - 6 && v <= hi + 6; };
            return within(p.r, low.r, high.r) && within(p.g, low.g, high.g) &&
                   within(p.b, low.b, high.b);
        };
        int far = 0;
        for (int y = 1; y < 299; ++y)
            for (int x = 1; x < 299; ++x) far += !near(x, y);
        EXPECT_LE(far, 60) << angle;  // right: 0-45; one part two pixels off: over 2000
        drawCard(laid, angle, true, false);
        EXPECT_EQ(laid.nodes->laidPictures(), 0u) << angle;
        // Laid without the face, the parts would make a mostly clear picture of the whole card.
        SurfaceRenderer faceless(300, 300);
        for (int frame = 0; frame < 4; ++frame) drawCard(faceless, angle, true, true, false);
        EXPECT_EQ(faceless.nodes->laidPictures(), 0u) << angle;
    }
}

}  // namespace
