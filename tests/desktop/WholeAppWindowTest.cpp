// The whole app in a real window, on a virtual clock that runs frames only when the desktop
// loop would: the autopilot plays hand after hand through the interstitials by itself without
// keeping the loop busy, the title after leaving the table is drawn as a fresh one, and the
// title follows the window into every shape with the banner along its bottom edge.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "TestDisplay.h"
#include "ads/HouseAdNetwork.h"
#include "ads/HouseAdViews.h"
#include "art/PngWriter.h"
#include "cards/DeckManager.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/sdl/DesktopApp.h"
#include "shell/FirstPlayPanel.h"
#include "shell/Scenes.h"
#include "shell/TitleSceneNames.h"
#include "table/Autopilot.h"
#include "table/GamePlayScript.h"
#include "table/GameSceneNames.h"

namespace {

using Names = TitleSceneNames;

class WholeAppWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Log::setQuiet(true);
        // Small, so that drawing every frame stays quick.
        ensureTestDisplay();
        eng::sdl::WindowOptions options;
        options.renderer = eng::sdl::RendererChoice::Software;
        options.width = 320;
        options.height = 240;
        app = std::make_unique<eng::sdl::DesktopApp>(options);
        ASSERT_TRUE(app->open());
        world().random().seed(17);
        registerAllScenes(world());
        world().loadSceneNow("TitleScene");
        mDecks = DeckManager::DeckInitCompleteEvent.subscribe([this] { ++decks; });
    }
    void TearDown() override {
        DeckManager::DeckInitCompleteEvent.unsubscribe(mDecks);
        eng::Log::setQuiet(false);
    }
    eng::World& world() { return app->world(); }

    Autopilot& addAutopilot() {
        eng::Node& pilotNode = world().createNode("Autopilot");
        pilotNode.dontDestroyOnLoad();
        Autopilot::Options pilot;
        pilot.user = Autopilot::User::Computer;
        pilot.seed = 2;
        auto& autopilot = pilotNode.addComponent<Autopilot>(pilot);
        autopilot.pressWhenShown = {first_play_names::kOriginal, Names::PLAY};
        app->keepAnimating = [&autopilot](eng::World&) { return autopilot.wantsFrame(); };
        return autopilot;
    }

    // Runs the desktop loop's frames at game times: a frame every 1/60 s while the loop wants
    // one, else straight on to the next due work. False if `done` did not hold in time or the
    // loop would sleep for good.
    bool run(const std::function<bool()>& done, double seconds, bool drawn = true) {
        const double end = now + seconds;
        while (!done()) {
            if (now >= end) return false;
            app->pumpEvents();
            if (app->wantsFrameAt(now)) {
                if (drawn)
                    app->frameAndDraw(now);
                else
                    app->frame(now);
                ++frames;
                now += 1.0 / 60.0;
                continue;
            }
            const std::optional<double> due = world().nextDueTime();
            if (!due) return false;
            now = std::max(now, *due);
        }
        return true;
    }
    std::vector<std::uint8_t> picture(const char* name) {
        app->redraw();
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(app->readPixels(px, w, h));
        const auto file = std::filesystem::temp_directory_path() /
                          (std::string("twentynine-whole-") + name + ".png");
        eng::art::writePng(file.string(), w, h, px.data());
        return px;
    }

    std::unique_ptr<eng::sdl::DesktopApp> app;
    double now = 0;
    long frames = 0;
    int decks = 0;
    eng::EventToken mDecks = 0;
};

TEST_F(WholeAppWindow, AutoplayPlaysTenHandsThroughTheInterstitialsByItself) {
    addAutopilot();
    // Drawn for the first hand only: drawing every frame of ten hands takes long.
    ASSERT_TRUE(run([&] { return decks >= 2; }, 300)) << "stopped in hand " << decks;
    ASSERT_TRUE(run([&] { return decks >= 10; }, 1500, false)) << "stopped in hand " << decks;
    // Frames run while something moves or happens, not all the time at 60 Hz.
    EXPECT_LT(double(frames), 0.6 * 60 * now) << frames << " frames in " << now << " s";
}

TEST_F(WholeAppWindow, TheTitleAfterLeavingTheTableIsDrawnAsAFreshOne) {
    ASSERT_TRUE(run([&] { return world().find(house::BANNER_NODE) != nullptr; }, 10));
    const std::vector<std::uint8_t> fresh = picture("fresh-title");

    Autopilot& autopilot = addAutopilot();
    ASSERT_TRUE(run(
        [&] {
            auto* table = world().findComponent<GamePlayScript>();
            return table && table->tricksTaken() >= 2 && !table->mTrickCards.empty();
        },
        200))
        << "no third trick under way";
    autopilot.node().destroyImmediate();
    app->keepAnimating = nullptr;
    world().input().queueBack();
    ASSERT_TRUE(run([&] { return world().find(scene::kQuitYes)->activeInHierarchy(); }, 2));
    world().find(scene::kQuitYes)->getComponent<eng::Button>()->click();
    ASSERT_TRUE(run([&] { return world().activeSceneName() == "TitleScene"; }, 5));
    while (HouseAdNetwork::closeInterstitial(world())) {
    }
    ASSERT_TRUE(run([&] { return world().tweens().activeCount() == 0; }, 2));
    const std::vector<std::uint8_t> after = picture("title-after-the-table");
    ASSERT_EQ(after.size(), fresh.size());
    long differ = 0;
    for (std::size_t i = 0; i < after.size(); ++i) differ += after[i] != fresh[i];
    EXPECT_EQ(differ, 0) << "the title differs from a fresh one";
}

TEST_F(WholeAppWindow, TheResizedTitleHasTheBannerAlongTheWindowsBottomEdge) {
    ASSERT_TRUE(run([&] { return world().find(house::BANNER_NODE) != nullptr; }, 10));
    // The banner is blue, the cloth green: the middle of the window's bottom rows shows which.
    auto bottomIsBanner = [&](const char* name) {
        const std::vector<std::uint8_t> px = picture(name);
        int w = 0, h = 0;
        SDL_GetWindowSize(app->window(), &w, &h);
        int blue = 0, all = 0;
        for (int y = h - h / 40 - 2; y < h - 1; ++y)
            for (int x = w * 2 / 5; x < w * 3 / 5; ++x, ++all) {
                const std::uint8_t* p = &px[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
                blue += p[2] > p[1] + 20;
            }
        return blue > all * 3 / 4;
    };
    EXPECT_TRUE(bottomIsBanner("title-4x3"));
    struct Size {
        const char* name;
        int width, height;
    };
    for (const Size& size : {Size{"title-9x16", 320, 568}, Size{"title-16x9", 427, 240},
                             Size{"title-5x4", 320, 256}}) {
        SDL_SetWindowSize(app->window(), size.width, size.height);
        // The window server answers in its own time.
        int w = 0, h = 0;
        for (int wait = 0; wait < 200 && (w != size.width || h != size.height); ++wait) {
            SDL_Delay(10);
            app->pumpEvents();
            SDL_GetWindowSize(app->window(), &w, &h);
        }
        ASSERT_EQ(w, size.width);
        ASSERT_EQ(h, size.height);
        run([] { return false; }, 0.2);
        EXPECT_TRUE(bottomIsBanner(size.name)) << size.name;
    }
}

}  // namespace
