// The view: world units per screen height, the screen/world mapping, interface roots that
// follow it, and the measurement of texts of several lines.
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace {

TEST(View, ATallerViewMapsTheScreenOntoMoreWorldUnitsBothWays) {
    eng::World world;
    eng::FakeScreen screen;
    screen.width = 540;
    screen.height = 960;
    world.setScreen(&screen);
    struct Case {
        float viewHeight;
        eng::Vec2 px, expected;
    };
    // Each row can be worked by hand. The view height spans 960 pixels, so at height 2 the half
    // height is 1 and the half width is 540 / 960 = 0.5625; at 3.2 they become 1.6 and 0.9. Pixel
    // y grows downwards and world y upwards, so pixel (540, 0) is the top right corner.
    for (const Case& c : {Case{2, {540, 0}, {0.5625f, 1}}, Case{3.2f, {540, 0}, {0.9f, 1.6f}},
                          Case{3.2f, {270, 480}, {0, 0}}, Case{3.2f, {0, 960}, {-0.9f, -1.6f}}}) {
        world.setView({c.viewHeight, 9.0f / 16.0f});
        const eng::Vec2 w = world.screenToWorld(c.px);
        EXPECT_NEAR(w.x, c.expected.x, 1e-4f) << c.viewHeight;
        EXPECT_NEAR(w.y, c.expected.y, 1e-4f) << c.viewHeight;
        const eng::Vec2 back = world.worldToScreen(w);
        EXPECT_NEAR(back.x, c.px.x, 1e-2f);
        EXPECT_NEAR(back.y, c.px.y, 1e-2f);
    }
    // The screen is declared after the world and so is destroyed first; detaching it keeps the
    // world from being left with the address of a dead object.
    world.setScreen(nullptr);
}

TEST(View, ASceneLoadRestoresTheDefaultView) {
    eng::World world;
    world.registerScene("Tall", [](eng::World& w) { w.setView({3.2f, 0.5f}); });
    world.registerScene("Plain", [](eng::World& w) { w.createNode("Plain"); });
    world.loadSceneNow("Tall");
    EXPECT_FLOAT_EQ(world.viewHeight(), 3.2f);
    EXPECT_FLOAT_EQ(world.view().narrowestAspect, 0.5f);
    world.loadSceneNow("Plain");
    // "Plain" sets no view of its own, so the values 2 and 16:9 can only come from the load
    // itself.
    EXPECT_FLOAT_EQ(world.viewHeight(), 2);
    EXPECT_FLOAT_EQ(world.view().narrowestAspect, 16.0f / 9.0f);
}

TEST(View, AnInterfaceRootKeepsItsVirtualHeightAcrossTheScreenWhenTheViewChanges) {
    eng::World world;
    eng::VirtualClock clock;
    eng::Node& root = world.createNode("Root");
    root.dontDestroyOnLoad();
    auto& ui = root.addComponent<eng::UIRoot>();
    // The scale is view height / 720, and is right as soon as the component is added, before a
    // frame has run.
    EXPECT_FLOAT_EQ(root.localScale().x, 2.0f / 720);
    world.setView({3.2f, 0.5625f});
    eng::runFrames(world, clock, 1);
    EXPECT_FLOAT_EQ(root.localScale().x, 3.2f / 720);
    EXPECT_FLOAT_EQ(root.localScale().y, 3.2f / 720);
    // The bottom edge of the virtual screen is the bottom edge of the view.
    eng::Node& bottom = root.createChild("bottom");
    // Half of 720 is 360, and -360 * 3.2 / 720 = -1.6.
    bottom.setLocalPosition({0, -360, 0});
    EXPECT_NEAR(bottom.position().y, -1.6f, 1e-5f);
    EXPECT_FLOAT_EQ(ui.pixelSizeAdjustment(), 720.0f / 720);
}

TEST(TextMeasure, ATextOfSeveralLinesIsAsWideAsItsWidestLineAndTallerPerLine) {
    eng::EstimatingTextMeasurer m;
    const eng::Vec2 one = m.measure("abcdef", 20);
    const eng::Vec2 two = m.measure("abc\nabcdef", 20);
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_FLOAT_EQ(two.y, 2 * one.y);
    // The widest line now comes first; above it came last, so measuring just one end of the text
    // fails one of the two.
    EXPECT_FLOAT_EQ(m.measure("abcdef\nab", 20).x, one.x);
    EXPECT_FLOAT_EQ(m.measure("", 20).y, 0);
}

}  // namespace
