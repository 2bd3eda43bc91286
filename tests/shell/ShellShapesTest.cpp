// The title, about, statistics and settings screens on every shape of window: the whole window
// is used (no 16:9 strip in a tall or a 4:3 one), every control lies on screen above the banner
// at a size a finger can hit and clear of the others, the banner sits at the window's bottom
// edge, and a screen that is up when the window changes shape is laid out for the new one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "ads/HouseAdViews.h"
#include "interaction/SettingsPanel.h"
#include "interaction/TallWindow.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "shell/FirstPlayPanel.h"
#include "shell/SavedMatchFile.h"
#include "shell/Scenes.h"
#include "shell/StatisticsFile.h"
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
        // A match to take up: Resume shows beside Play.
        SavedMatch match;
        match.handsScored = 4;
        match.score = {2, -1};
        match.random = eng::Random(3).state();
        saved.save(match);
        world.provide<SavedMatchFile>(&saved);
        // Figures at three levels: the table of the statistics at its fullest.
        HandRecord hand;
        for (const char* level : {"classic", "good", "strong"}) statistics.addHand(hand, level);
        statistics.addAbandonedMatch("classic");
        world.provide<StatisticsFile>(&statistics);
        registerShellScenes(world);
    }
    void TearDown() override {
        world.setScreen(nullptr);
        world.setLinks(nullptr);
        world.provide<SavedMatchFile>(nullptr);
        world.provide<StatisticsFile>(nullptr);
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
    // A notice read at a glance: its text at least `share` of the window's height on every
    // shape (a 4:3 window's view is taller, so its virtual pixel is smaller).
    void expectTallAgainstTheWindow(const eng::Node& node, float share) {
        const float px =
            node.getComponent<eng::Label>()->fontSize() * node.lossyScale().y * pxPerUnit();
        EXPECT_GE(px, share * float(screen.height)) << node.name() << " is too small to read";
    }
    // What a label's text takes on the window (its box follows the text's measure).
    eng::Rect textBox(const eng::Node& node) const {
        const auto* label = node.getComponent<eng::Label>();
        const eng::Vec2 text = world.textMeasurer().measure(label->text(), label->fontSize());
        const eng::Vec3 at = node.position(), scale = node.lossyScale();
        const float w = text.x * scale.x, h = text.y * scale.y, s = pxPerUnit();
        // Aligned left or right, the text starts or ends at its node's box edge.
        const float boxW = label->size.x * scale.x;
        float x = at.x - w / 2;
        if (label->align == eng::TextAlign::Left) x = at.x - boxW / 2;
        if (label->align == eng::TextAlign::Right) x = at.x + boxW / 2 - w;
        return {x * s, (at.y - h / 2) * s, w * s, h * s};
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
        Names::LOGO,         Names::PLAY,        Names::ABOUT,
        Names::RATE,         Names::RATE_NOTICE, Names::SETTINGS,
        Names::SOUND_TOGGLE, Names::RESUME_YES,  Names::STATISTICS};
    // What each screen must look like in the window as it now is.
    void expectTheTitleFitted() {
        EXPECT_TRUE(fillsTheWindow());
        ASSERT_TRUE(world.find(Names::RATE_NOTICE)->activeInHierarchy());
        expectOnScreenAboveTheBanner(kTitlePieces);
        expectApart(kTitlePieces);
        expectLargeEnoughToHit({Names::PLAY, Names::ABOUT, Names::RATE, Names::SOUND_TOGGLE,
                                Names::SETTINGS, Names::RESUME_YES});
        expectLargeEnoughToRead({world.find(Names::RESUME_CAPTION)});
        expectTallAgainstTheWindow(*world.find(Names::RATE_NOTICE), 0.025f);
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
        // Clear of the banner by a margin one can see, 20 of the 720 pixels of a 16:9 screen.
        const float banner = float(screen.height) * 60 / 720;
        const float margin = 20 * pxPerUnit() * world.viewHeight() / 720;
        EXPECT_GE(onScreen("Panel").y, -float(screen.height) / 2 + banner + margin)
            << "the panel runs down to the banner";
        // Every figure inside the panel and clear of the buttons.
        const eng::Rect panel = onScreen("Panel");
        for (const eng::Node* cell : world.find(Names::STATISTICS_TABLE)->children()) {
            const eng::Rect r = textBox(*cell);
            EXPECT_TRUE(r.x >= panel.x && r.y >= panel.y && r.x + r.w <= panel.x + panel.w &&
                        r.y + r.h <= panel.y + panel.h)
                << cell->name() << " outside the panel";
            for (const std::string& button : buttons)
                EXPECT_FALSE(r.intersects(onScreen(button))) << cell->name() << " on " << button;
        }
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
    TempFolder folder;
    SavedMatchFile saved{folder.path() / "saved-match.json"};
    StatisticsFile statistics{""};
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

    const eng::Node& box = *world.find(settings_names::kPanel)->child("Box");
    expectAPanelFitted(box);
    // Every caption clear of every button, the level's too while it says that a saved match
    // keeps its level.
    const std::string level = box.child(std::string(settings_names::kLevel) + "Caption")
                                  ->getComponent<eng::Label>()
                                  ->text();
    EXPECT_NE(level.find("from the next match"), std::string::npos) << level;
    for (const eng::Node* caption : box.children()) {
        if (!caption->getComponent<eng::Label>() || caption->name() == "Title") continue;
        for (const eng::Node* button : box.children()) {
            if (!button->getComponent<eng::Button>()) continue;
            EXPECT_FALSE(textBox(*caption).intersects(onScreen(*button)))
                << caption->name() << " on " << button->name();
        }
    }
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
                      Window{"wide4x3", 1024, 768}, Window{"classic800x600", 800, 600},
                      Window{"wide5x4", 1280, 1024}, Window{"square", 800, 800},
                      Window{"phone9x16", 540, 960}, Window{"phone3x5", 600, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
