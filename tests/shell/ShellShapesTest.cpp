// The title and about screens on a 16:9 and on a tall window: the whole window is used (no
// 16:9 strip in a tall one), every control lies on screen above the banner at a size a
// finger can hit, and the banner sits at the window's bottom edge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/HouseAdViews.h"
#include "platform/Clock.h"
#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "shell/Scenes.h"
#include "shell/TitleSceneNames.h"

namespace {

using Names = TitleSceneNames;

struct Window {
    const char* name;
    int width, height;
};

class ShellShapes : public ::testing::TestWithParam<Window> {
  protected:
    void SetUp() override {
        eng::Log::setQuiet(true);
        screen.width = GetParam().width;
        screen.height = GetParam().height;
        world.setScreen(&screen);
        registerShellScenes(world);
    }
    void TearDown() override {
        world.setScreen(nullptr);
        eng::Log::setQuiet(false);
    }
    void open(const char* scene) {
        world.loadSceneNow(scene);
        eng::runFor(world, clock, 2);  // the banner has loaded
    }
    // Pixels of the window per world unit; the window shows the whole view (no bands) when
    // the scene's narrowest shape is no wider than the window.
    float pxPerUnit() const { return float(screen.height) / world.viewHeight(); }
    bool fillsTheWindow() const {
        return world.view().narrowestAspect <= float(screen.width) / float(screen.height) + 1e-4f;
    }
    // A control's box in window pixels (origin at the centre, y up).
    eng::Rect onScreen(const char* name) {
        const eng::Rect r = world.find(name)->getComponent<eng::Collider>()->worldBounds();
        const float s = pxPerUnit();
        return {r.x * s, r.y * s, r.w * s, r.h * s};
    }
    void expectOnScreenAboveTheBanner(const std::vector<const char*>& controls) {
        const float halfW = float(screen.width) / 2, halfH = float(screen.height) / 2;
        const float banner = float(screen.height) * 60 / 720;
        for (const char* name : controls) {
            const eng::Rect r = onScreen(name);
            EXPECT_GE(r.x, -halfW) << name;
            EXPECT_LE(r.x + r.w, halfW) << name;
            EXPECT_GE(r.y, -halfH + banner) << name;
            EXPECT_LE(r.y + r.h, halfH) << name;
            EXPECT_GE(r.h, 0.05f * float(screen.height)) << name << " is too small to hit";
        }
    }
    void expectBannerAtTheWindowsBottom() {
        eng::Node* strip = world.find(house::BANNER_NODE);
        ASSERT_NE(strip, nullptr);
        const auto* sprite = strip->getComponent<eng::Sprite>();
        const float bottom = strip->position().y - sprite->size.y * strip->lossyScale().y / 2;
        EXPECT_NEAR(bottom * pxPerUnit(), -float(screen.height) / 2, 1) << "the banner floats";
    }

    eng::World world;
    eng::VirtualClock clock{1.0 / 60.0, true};
    eng::FakeScreen screen;
};

TEST_P(ShellShapes, TheTitleFillsTheWindowWithItsControlsOnScreenAndTheBannerAtTheBottom) {
    open("TitleScene");
    EXPECT_TRUE(fillsTheWindow());
    expectOnScreenAboveTheBanner({Names::PLAY, Names::ABOUT, Names::RATE, Names::SOUND_TOGGLE,
                                  Names::SETTINGS, Names::RESUME_YES, Names::RESUME_NO});
    expectBannerAtTheWindowsBottom();
}

TEST_P(ShellShapes, AboutFillsTheWindowWithItsBackButtonOnScreenAndTheBannerAtTheBottom) {
    open("TitleScene");
    open("AboutScene");
    EXPECT_TRUE(fillsTheWindow());
    expectOnScreenAboveTheBanner({Names::ABOUT_BACK});
    expectBannerAtTheWindowsBottom();
}

INSTANTIATE_TEST_SUITE_P(Windows, ShellShapes,
                         ::testing::Values(Window{"wide16x9", 1280, 720},
                                           Window{"phone9x16", 540, 960},
                                           Window{"phone3x5", 600, 1000}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
