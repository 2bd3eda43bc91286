// The title, about, statistics and settings screens on every shape of window: the whole window
// is used (no 16:9 strip in a tall or a 4:3 one), every control lies on screen above the banner
// at a size a finger can hit and clear of the others, the banner sits at the window's bottom
// edge, and a screen that is up when the window changes shape is laid out for the new one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/HouseAdViews.h"
#include "interaction/SettingsPanel.h"
#include "interaction/TallWindow.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "shell/FirstPlayPanel.h"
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
        sizeTo(GetParam());
        world.setScreen(&screen);
        links.fails = true;  // a desktop without a browser: Rate us shows its notice
        world.setLinks(&links);
        registerShellScenes(world);
    }
    void TearDown() override {
        world.setScreen(nullptr);
        world.setLinks(nullptr);
        eng::Log::setQuiet(false);
    }
    void sizeTo(const Window& window) {
        screen.width = window.width;
        screen.height = window.height;
    }
    void open(const char* scene) {
        world.loadSceneNow(scene);
        eng::runFor(world, clock, 2);  // the banner has loaded
    }
    void press(const char* name) {
        world.find(name)->getComponent<eng::Button>()->click();
        eng::runFrames(world, clock, 2);
    }
    // Pixels of the window per world unit; the window shows the whole view (no bands) when
    // the scene's narrowest shape is no wider than the window.
    float pxPerUnit() const { return float(screen.height) / world.viewHeight(); }
    bool fillsTheWindow() const {
        return world.view().narrowestAspect <= float(screen.width) / float(screen.height) + 1e-4f;
    }
    // A piece's box in window pixels (origin at the centre, y up): a control's touch area,
    // else its picture or text.
    eng::Rect onScreen(const eng::Node& node) const {
        eng::Rect r;
        if (const auto* collider = node.getComponent<eng::Collider>()) {
            r = collider->worldBounds();
        } else {
            const auto* widget = node.getComponent<eng::Widget>();
            const eng::Vec3 at = node.position(), scale = node.lossyScale();
            const float w = widget->size.x * scale.x, h = widget->size.y * scale.y;
            r = {at.x - w / 2, at.y - h / 2, w, h};
        }
        const float s = pxPerUnit();
        return {r.x * s, r.y * s, r.w * s, r.h * s};
    }
    eng::Rect onScreen(const std::string& name) const {
        const eng::Node* node = world.find(name);
        EXPECT_NE(node, nullptr) << name;
        return node ? onScreen(*node) : eng::Rect{};
    }
    void expectOnScreenAboveTheBanner(const std::vector<std::string>& pieces) {
        const float halfW = float(screen.width) / 2, halfH = float(screen.height) / 2;
        const float banner = float(screen.height) * 60 / 720;
        for (const std::string& name : pieces) {
            const eng::Rect r = onScreen(name);
            EXPECT_GE(r.x, -halfW) << name;
            EXPECT_LE(r.x + r.w, halfW) << name;
            EXPECT_GE(r.y, -halfH + banner) << name;
            EXPECT_LE(r.y + r.h, halfH) << name;
        }
    }
    // As large as on the screen the shape stands for: a 16:9 one as wide as the window, or
    // for a phone-like window the whole window.
    void expectLargeEnoughToHit(const std::vector<std::string>& controls) {
        const float w = float(screen.width), h = float(screen.height);
        const bool tall = w / h < tall_window::kAspect;
        const float shapeHeight = tall ? h : std::min(h, w * 9 / 16);
        for (const std::string& name : controls)
            EXPECT_GE(onScreen(name).h, 0.05f * shapeHeight) << name << " is too small to hit";
    }
    // Text as large as a button's on the 16:9 screen, at least, measured the same way.
    void expectLargeEnoughToRead(const std::vector<const eng::Node*>& labels) {
        const float w = float(screen.width), h = float(screen.height);
        const float shapeHeight = w / h < tall_window::kAspect ? h : std::min(h, w * 9 / 16);
        for (const eng::Node* node : labels) {
            const float px =
                node->getComponent<eng::Label>()->fontSize() * node->lossyScale().y * pxPerUnit();
            EXPECT_GE(px, 0.02f * shapeHeight)
                << node->name() << " of " << node->parent()->name() << " is too small to read";
        }
    }
    void expectApart(const std::vector<std::string>& pieces) {
        for (std::size_t i = 0; i < pieces.size(); ++i)
            for (std::size_t j = i + 1; j < pieces.size(); ++j)
                EXPECT_FALSE(onScreen(pieces[i]).intersects(onScreen(pieces[j])))
                    << pieces[i] << " touches " << pieces[j];
    }
    // A panel's buttons on screen, apart and large enough to hit, its texts to read.
    void expectAPanelFitted(const eng::Node& box) {
        std::vector<std::string> buttons;
        std::vector<const eng::Node*> texts;
        for (const eng::Node* n : box.children()) {
            if (n->getComponent<eng::Button>()) {
                buttons.push_back(n->name());
                texts.push_back(n->child("Caption"));
            } else if (n->getComponent<eng::Label>()) {
                texts.push_back(n);
            }
        }
        ASSERT_GE(buttons.size(), 5u) << box.name();
        expectOnScreenAboveTheBanner(buttons);
        expectApart(buttons);
        expectLargeEnoughToHit(buttons);
        expectLargeEnoughToRead(texts);
    }
    void expectBannerAtTheWindowsBottom() {
        eng::Node* strip = world.find(house::BANNER_NODE);
        ASSERT_NE(strip, nullptr);
        const auto* sprite = strip->getComponent<eng::Sprite>();
        const float bottom = strip->position().y - sprite->size.y * strip->lossyScale().y / 2;
        EXPECT_NEAR(bottom * pxPerUnit(), -float(screen.height) / 2, 1) << "the banner floats";
    }

  public:
    // Every piece of the title, the notice of Rate us included.
    inline static const std::vector<std::string> kTitlePieces{
        Names::LOGO,        Names::PLAY,           Names::ABOUT,        Names::RATE,
        Names::RATE_NOTICE, Names::SETTINGS,       Names::SOUND_TOGGLE, Names::RESUME_YES,
        Names::RESUME_NO,   Names::RESUME_CAPTION, Names::STATISTICS};
    // What each screen must look like in the window as it now is.
    void expectTheTitleFitted() {
        EXPECT_TRUE(fillsTheWindow());
        ASSERT_TRUE(world.find(Names::RATE_NOTICE)->activeInHierarchy());
        expectOnScreenAboveTheBanner(kTitlePieces);
        expectApart(kTitlePieces);
        expectLargeEnoughToHit({Names::PLAY, Names::ABOUT, Names::RATE, Names::SOUND_TOGGLE,
                                Names::SETTINGS, Names::RESUME_YES, Names::RESUME_NO});
        expectBannerAtTheWindowsBottom();
    }
    void expectAboutFitted() {
        EXPECT_TRUE(fillsTheWindow());
        expectOnScreenAboveTheBanner({Names::ABOUT_BACK});
        expectLargeEnoughToHit({Names::ABOUT_BACK});
        expectBannerAtTheWindowsBottom();
    }
    void expectStatisticsFitted() {
        EXPECT_TRUE(fillsTheWindow());
        const std::vector<std::string> buttons{Names::STATISTICS_RESET, Names::STATISTICS_BACK,
                                               Names::STATISTICS_RULES};
        expectOnScreenAboveTheBanner({"Panel", "Title", buttons[0], buttons[1], buttons[2]});
        expectApart(buttons);
        expectApart({"Title", Names::STATISTICS_RULES});
        expectLargeEnoughToHit(buttons);
        expectBannerAtTheWindowsBottom();
    }

  protected:
    eng::World world;
    eng::VirtualClock clock{1.0 / 60.0, true};
    eng::FakeScreen screen;
    eng::RecordingLinkOpener links{false};
};

TEST_P(ShellShapes, TheTitleFillsTheWindowWithItsControlsOnScreenAndTheBannerAtTheBottom) {
    open("TitleScene");
    press(Names::RATE);
    expectTheTitleFitted();
}

TEST_P(ShellShapes, AboutFillsTheWindowWithItsBackButtonOnScreenAndTheBannerAtTheBottom) {
    open("TitleScene");
    open("AboutScene");
    expectAboutFitted();
}

TEST_P(ShellShapes, StatisticsFillTheWindowWithTheirButtonsOnScreenAndTheBannerAtTheBottom) {
    open("TitleScene");
    open("StatisticsScene");
    expectStatisticsFitted();
}

TEST_P(ShellShapes, TheSettingsPanelCoversTheWindowWithItsChoicesOnScreenAndApart) {
    open("TitleScene");
    press(Names::SETTINGS);
    const eng::Rect veil = onScreen(*world.find(settings_names::kPanel)->child("Veil"));
    EXPECT_LE(veil.x, -float(screen.width) / 2);
    EXPECT_LE(veil.y, -float(screen.height) / 2);
    EXPECT_GE(veil.x + veil.w, float(screen.width) / 2);
    EXPECT_GE(veil.y + veil.h, float(screen.height) / 2) << "bands of the title show";

    expectAPanelFitted(*world.find(settings_names::kPanel)->child("Box"));
    // Back is at least as far from the last row as the rows are from each other.
    const eng::Rect lastRow = onScreen(std::string(settings_names::kSort) + "0");
    const eng::Rect rowAbove = onScreen(std::string(settings_names::kLastTrick) + "0");
    const eng::Rect back = onScreen(settings_names::kBack);
    EXPECT_GE(lastRow.y - (back.y + back.h), rowAbove.y - (lastRow.y + lastRow.h))
        << "Back crowds the last row";
}

TEST_P(ShellShapes, TheTableRulesPageAndTheFirstPlayQuestionFitTheWindow) {
    open("TitleScene");
    press(Names::SETTINGS);
    press(settings_names::kTableRules);
    const eng::Node& rulesPage = *world.find(settings_names::kRulesBox);
    ASSERT_TRUE(rulesPage.activeInHierarchy());
    expectAPanelFitted(rulesPage);
    // The note stands clear between the last row and Back.
    const std::string lastRow = settings_names::kTrumpShown;
    expectApart(
        {lastRow + "0", lastRow + "1", settings_names::kRulesNote, settings_names::kRulesBack});
    expectOnScreenAboveTheBanner({settings_names::kRulesNote});
    press(settings_names::kRulesBack);
    press(settings_names::kBack);

    press(Names::PLAY);
    const eng::Node& question = *world.find(first_play_names::kPanel)->child("Box");
    ASSERT_TRUE(question.activeInHierarchy());
    expectAPanelFitted(question);
    namespace names = first_play_names;
    const std::string originalAbout = std::string(names::kOriginal) + names::kAbout;
    const std::string commonAbout = std::string(names::kCommon) + names::kAbout;
    expectOnScreenAboveTheBanner({originalAbout, commonAbout, names::kNote});
    expectApart({originalAbout, commonAbout, names::kLevelCaption, std::string(names::kLevel) + "1",
                 names::kNote});
    expectApart({names::kOriginal, originalAbout, names::kLevelCaption});
}

TEST_P(ShellShapes, EveryScreenUpWhenTheWindowTakesThisShapeIsLaidOutAsIfOpenedInIt) {
    // From a window of another shape: a phone-like one, or for a phone-like window a 16:9 one.
    const bool tall = GetParam().height > GetParam().width;
    const Window before = tall ? Window{"wide16x9", 1280, 720} : Window{"phone9x16", 540, 960};
    struct Screen {
        const char* scene;
        std::vector<std::string> pieces;
        void (ShellShapes::*expectFitted)();
    };
    const Screen screens[] = {{"TitleScene", kTitlePieces, &ShellShapes::expectTheTitleFitted},
                              {"AboutScene",
                               {"Panel", "Name", "HowToPlay0", "HowToPlay5", Names::ABOUT_BACK},
                               &ShellShapes::expectAboutFitted},
                              {"StatisticsScene",
                               {"Panel", "Title", Names::STATISTICS_RESET, Names::STATISTICS_BACK},
                               &ShellShapes::expectStatisticsFitted}};
    auto openWithTheNotice = [&](const char* scene) {
        open("TitleScene");
        press(Names::RATE);
        if (std::string(scene) != "TitleScene") open(scene);
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.scene);
        sizeTo(before);
        openWithTheNotice(s.scene);
        sizeTo(GetParam());
        eng::runFrames(world, clock, 1);
        (this->*s.expectFitted)();
        std::vector<eng::Rect> resized;
        for (const std::string& piece : s.pieces) resized.push_back(onScreen(piece));

        openWithTheNotice(s.scene);
        for (std::size_t i = 0; i < s.pieces.size(); ++i) {
            const eng::Rect fresh = onScreen(s.pieces[i]);
            EXPECT_NEAR(resized[i].x, fresh.x, 0.5f) << s.pieces[i];
            EXPECT_NEAR(resized[i].y, fresh.y, 0.5f) << s.pieces[i];
            EXPECT_NEAR(resized[i].w, fresh.w, 0.5f) << s.pieces[i];
            EXPECT_NEAR(resized[i].h, fresh.h, 0.5f) << s.pieces[i];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ShellShapes,
    ::testing::Values(Window{"wide16x9", 1280, 720}, Window{"wide21x9", 1680, 720},
                      Window{"wide4x3", 1024, 768}, Window{"wide5x4", 1280, 1024},
                      Window{"square", 800, 800}, Window{"phone9x16", 540, 960},
                      Window{"phone3x5", 600, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
