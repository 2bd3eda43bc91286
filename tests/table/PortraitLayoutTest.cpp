// The table on a tall window: the portrait view is picked when the scene is built, and the
// user's cards, the dialogs and their controls lie on screen, clear of the banner strip.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/Widgets.h"
#include "table/TableFixture.h"

namespace {

// World-unit box of a widget or collider of `size` (local units) on its node.
eng::Rect boxOf(const eng::Node& node, eng::Vec2 size) {
    const eng::Affine m = node.worldTransform();
    const eng::Vec2 corners[4] = {
        m.apply({-size.x / 2, -size.y / 2}), m.apply({size.x / 2, -size.y / 2}),
        m.apply({size.x / 2, size.y / 2}), m.apply({-size.x / 2, size.y / 2})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const eng::Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::string describe(const eng::Rect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + "] .. [" +
           std::to_string(r.x + r.w) + ", " + std::to_string(r.y + r.h) + "]";
}

class PortraitTableTest : public TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        screen.width = 540;
        screen.height = 960;
        screen.screenOrientation = eng::Orientation::Portrait;
        world.setScreen(&screen);
    }
    // The part of the world the screen shows, and the part above the banner strip.
    eng::Rect visible() const {
        const float h = world.viewHeight(), w = h * 540.0f / 960.0f;
        return {-w / 2, -h / 2, w, h};
    }
    eng::Rect clearOfBanner() const {
        eng::Rect r = visible();
        const float strip = r.h * 60.0f / 720.0f;
        r.y += strip;
        r.h -= strip;
        return r;
    }
    static bool inside(const eng::Rect& outer, const eng::Rect& inner) {
        const float e = 1e-4f;
        return inner.x >= outer.x - e && inner.y >= outer.y - e &&
               inner.x + inner.w <= outer.x + outer.w + e &&
               inner.y + inner.h <= outer.y + outer.h + e;
    }
    void expectCardsClearOfBanner(const CardList& cards) {
        for (eng::Node* card : cards) {
            const eng::Rect box = card->getComponent<eng::Collider>()->worldBounds();
            EXPECT_TRUE(inside(clearOfBanner(), box)) << card->name() << " at " << describe(box);
        }
    }
    void expectPanelOnScreen(const std::string& dialog, const std::string& panel) {
        eng::Node* n = node(dialog);
        ASSERT_NE(n, nullptr) << dialog;
        if (!panel.empty()) n = n->child(panel);
        ASSERT_NE(n, nullptr) << dialog << "/" << panel;
        const auto* face = n->getComponent<eng::Sprite>();
        ASSERT_NE(face, nullptr) << dialog;
        const eng::Rect box = boxOf(*n, face->size);
        EXPECT_TRUE(inside(clearOfBanner(), box)) << dialog << " at " << describe(box);
    }
    // Every control and label of a dialog stays on screen, above the banner (the dialog is
    // hidden until it is wanted; a part of it switched off for this shape is not shown).
    void expectContentOnScreen(const std::string& dialog) {
        std::vector<const eng::Node*> stack{node(dialog)};
        ASSERT_NE(stack.back(), nullptr) << dialog;
        while (!stack.empty()) {
            const eng::Node* n = stack.back();
            stack.pop_back();
            for (const eng::Node* c : n->children())
                if (c->activeSelf()) stack.push_back(c);
            if (n->name() == "Veil") continue;  // the veil covers the whole screen on purpose
            if (const auto* area = n->getComponent<eng::Collider>()) {
                const eng::Rect box = area->worldBounds();
                EXPECT_TRUE(inside(clearOfBanner(), box)) << n->name() << " at " << describe(box);
            }
            if (const auto* label = n->getComponent<eng::Label>()) {
                const eng::Rect box = boxOf(*n, label->size);
                EXPECT_TRUE(inside(clearOfBanner(), box)) << n->name() << " at " << describe(box);
            }
        }
    }
};

TEST_F(PortraitTableTest, ATallWindowGetsAViewAboutOneAndEightTenthsUnitsWide) {
    start();
    EXPECT_FLOAT_EQ(world.viewHeight(), 3.2f);
    EXPECT_NEAR(visible().w, 1.8f, 1e-4f);
    // The screen's corners map to the view's corners and back.
    const eng::Vec2 corner = world.screenToWorld({540, 960});
    EXPECT_NEAR(corner.x, 0.9f, 1e-4f);
    EXPECT_NEAR(corner.y, -1.6f, 1e-4f);
    const eng::Vec2 back = world.worldToScreen(corner);
    EXPECT_NEAR(back.x, 540, 1e-2f);
    EXPECT_NEAR(back.y, 960, 1e-2f);
}

TEST_F(PortraitTableTest, TheUsersCardsAndTheBidControlsLieOnScreenAboveTheBanner) {
    dealer = 3;
    start();
    ASSERT_TRUE(runUntilShown(scene::kBidDialog));
    expectCardsClearOfBanner(table().player(0).getCards());
    EXPECT_EQ(table().player(0).getCards().size(), 4u);
    expectPanelOnScreen(scene::kBidDialog, "");
    int controls = 0;
    for (int value = 16; value <= 28; ++value) {
        eng::Node* b = node(scene::kBidButtonPrefix + std::to_string(value));
        ASSERT_NE(b, nullptr) << value;
        EXPECT_TRUE(inside(clearOfBanner(), b->getComponent<eng::Collider>()->worldBounds()))
            << value;
        ++controls;
    }
    EXPECT_TRUE(inside(clearOfBanner(),
                       node(scene::kBidPass)->getComponent<eng::Collider>()->worldBounds()));
    EXPECT_EQ(controls, 13);
    expectContentOnScreen(scene::kBidDialog);

    press(scene::kBidPass);
    ASSERT_TRUE(run([&] { return userTurn(); }));
    runFor(1);  // the sort slide settles
    EXPECT_EQ(table().player(0).getCards().size(), 8u);
    expectCardsClearOfBanner(table().player(0).getCards());
    // The computers' hands are on screen too.
    for (int seat = 1; seat < 4; ++seat)
        for (eng::Node* card : table().player(seat).getCards()) {
            const eng::Rect box = card->getComponent<eng::Collider>()->worldBounds();
            EXPECT_TRUE(inside(visible(), box)) << "seat " << seat << " " << describe(box);
        }
}

TEST_F(PortraitTableTest, EveryDialogFitsTheNarrowWindow) {
    start();
    expectPanelOnScreen(scene::kBidDialog, "");
    expectPanelOnScreen(scene::kSuitChooser, "");
    expectPanelOnScreen(scene::kGameOverDialog, "Panel");
    expectPanelOnScreen(scene::kHelpScreen, "Panel");
    expectPanelOnScreen(scene::kQuitDialog, "Panel");
    for (const char* dialog : {scene::kBidDialog, scene::kSuitChooser, scene::kGameOverDialog,
                               scene::kHelpScreen, scene::kQuitDialog, scene::kProgressScreen})
        expectContentOnScreen(dialog);
}

TEST_F(PortraitTableTest, ADragOnThePortraitTablePlaysTheCard) {
    dealer = 3;
    start();
    ASSERT_TRUE(runUntilShown(scene::kBidDialog));
    press(scene::kBidPass);
    ASSERT_TRUE(run([&] { return userTurn(); }));
    runFor(1);
    eng::Node* playable = nullptr;
    for (eng::Node* c : table().player(0).getCards())
        if (c->getComponent<DragDropItemEx>()->mIsActive) playable = c;
    ASSERT_NE(playable, nullptr);
    const std::size_t before = table().player(0).getCards().size();
    gesture(playable, {0, 0.9f});
    EXPECT_EQ(table().player(0).getCards().size(), before - 1);
}

// The shape is picked from the window's width over height.
struct ShapeCase {
    int width, height;
    float viewHeight;
};

class TableShapeTest : public TableFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(TableShapeTest, OnlyWindowsNarrowerThanFourFifthsGetThePortraitTable) {
    screen.width = GetParam().width;
    screen.height = GetParam().height;
    world.setScreen(&screen);
    start();
    EXPECT_NEAR(world.viewHeight(), GetParam().viewHeight, 1e-4f);
    // Only the portrait table letterboxes a window narrower than 9:16; a wide one narrower than
    // 16:9 gets a taller view, filling the window.
    EXPECT_FLOAT_EQ(world.view().narrowestAspect,
                    GetParam().viewHeight == 3.2f
                        ? 9.0f / 16
                        : std::min(16.0f / 9, float(GetParam().width) / float(GetParam().height)));
    ASSERT_NE(node(scene::kHandAnchors[0]), nullptr);
    const eng::Vec3 hand = node(scene::kHandAnchors[0])->position();
    if (GetParam().viewHeight == 2) {
        EXPECT_FLOAT_EQ(hand.x, -0.525f);  // the 16:9 table: the hand centred above the banner
        EXPECT_FLOAT_EQ(hand.y, -0.57f);
    }
    // Another scene starts from the default view again.
    world.registerScene("Other", [](eng::World& w) { w.createNode("Other"); });
    world.loadSceneNow("Other");
    EXPECT_FLOAT_EQ(world.viewHeight(), 2);
}

INSTANTIATE_TEST_SUITE_P(Windows, TableShapeTest,
                         ::testing::Values(ShapeCase{1280, 720, 2}, ShapeCase{1024, 768, 8.0f / 3},
                                           ShapeCase{800, 1000, 40.0f / 9},
                                           ShapeCase{720, 960, 3.2f}, ShapeCase{540, 960, 3.2f},
                                           ShapeCase{400, 960, 3.2f}));

}  // namespace
