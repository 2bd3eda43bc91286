// The back key with the help and quit flow, leaving the table, and the small dialog
// components: help and quit switches, the notification label, turning and safe-area fitting.
#include <cstdlib>
#include <functional>
#include <vector>

#include "interaction/GameSettings.h"
#include "interaction/HelpScreen.h"
#include "interaction/LabelEx.h"
#include "interaction/QuitDialog.h"
#include "interaction/RotateTransform.h"
#include "interaction/SafeArea.h"
#include "platform/Log.h"
#include "table/TableFixture.h"

namespace {

// Runs the table through simulated presses and checks what is shown, then tries single components
// in bare worlds. BackKeyTest registers a small title scene, so that leaving the table has
// somewhere to arrive, and its back() queues the key and runs the frame that takes it up. Its
// tests set their preferences first, then call start(), and only after that press or look. The
// later tests build a World of their own, with a fake screen, a fixed text measurer or a log
// capture where the component needs one, and share no state with the table.
class BackKeyTest : public TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        world.registerScene(SceneNames::TITLE, [](eng::World& w) { w.createNode("Title"); });
    }
    void back() {
        world.input().queueBack();
        eng::runFrames(world, clock, 1);
    }
};

TEST_F(BackKeyTest, TheTableStartsWithoutASoundManagerAndSaysSo) {
    // Capturing begins before start(), so a line logged while the scene is being built is caught
    // too.
    eng::LogCapture log;
    start();
    eng::runFrames(world, clock, 1);
    EXPECT_TRUE(log.contains("mSoundManager: null"));
    EXPECT_EQ(table().mSoundManager, nullptr);
}

TEST_F(BackKeyTest, BackOpensAndClosesTheQuitDialogAndNoGoesBackToTheTable) {
    start();
    eng::runFrames(world, clock, 1);
    back();
    EXPECT_TRUE(shown(scene::kQuitDialog));
    EXPECT_EQ(events.countSounds(0), 1);
    back();
    EXPECT_FALSE(shown(scene::kQuitDialog));
    // Opened once more, so that No is tried on a dialog that the back key has already closed once.
    back();
    press(scene::kQuitNo);
    EXPECT_FALSE(shown(scene::kQuitDialog));
    EXPECT_FALSE(table().mQuitDialog->isShowing());
    // Three back presses and one No, each sounding once: 3 + 1 = 4.
    EXPECT_EQ(events.countSounds(0), 4);
}

// A finished match offers only its dialog: whatever closes over it, it comes back.
TEST_F(BackKeyTest, TheEndOfMatchDialogComesBackOnceHelpOrTheQuitQuestionIsGone) {
    struct Case {
        const char* what;
        // `open` puts `covering` over the end-of-match dialog and `close` takes it away again;
        // `what` only names the case in a failure.
        std::function<void()> open, close;
        const char* covering;
    };
    // The cases run in order on one table, so each starts from the end-of-match dialog that the
    // case before must have brought back.
    const std::vector<Case> cases{
        {"back, then No", [&] { back(); }, [&] { press(scene::kQuitNo); }, scene::kQuitDialog},
        {"back twice", [&] { back(); }, [&] { back(); }, scene::kQuitDialog},
        {"help, then back", [&] { press(scene::kHelpButton); }, [&] { back(); },
         scene::kHelpScreen},
        {"help, then Close", [&] { press(scene::kHelpButton); }, [&] { press(scene::kHelpClose); },
         scene::kHelpScreen},
    };
    start();
    eng::runFrames(world, clock, 1);
    // Called directly, so no match has to be played to its end first.
    table().onGameOver("Congrats! You won");
    for (const Case& c : cases) {
        c.open();
        EXPECT_TRUE(shown(c.covering)) << c.what;
        c.close();
        EXPECT_FALSE(shown(c.covering)) << c.what;
        EXPECT_TRUE(shown(scene::kGameOverDialog)) << c.what << ": a dead end";
    }
}

// The match ends either way: a side past +5 wins it, a side below -5 loses it (the other
// side's score may be anything then).
TEST_F(BackKeyTest, TheHelpTellsBothWaysAMatchEnds) {
    start();
    eng::runFrames(world, clock, 1);
    std::string help;
    const eng::Node* screen = world.find(scene::kHelpScreen);
    // The help stays closed in this test, and visit() reaches its inactive nodes all the same;
    // visitActive() would find none of this text.
    world.visit([&](eng::Node& n) {
        // Climbs from the node itself towards the root, so a label counts at any depth below the
        // help screen. The return ends the visit of this one node only.
        for (const eng::Node* up = &n; up; up = up->parent())
            if (up == screen) {
                if (auto* label = n.getComponent<eng::Label>()) help += label->text() + "\n";
                return;
            }
    });
    EXPECT_NE(help.find("past +5 game points wins"), std::string::npos) << help;
    EXPECT_NE(help.find("below -5 loses"), std::string::npos) << help;
}

TEST_F(BackKeyTest, HelpOpensAndClosesWithItsButtonsAndTheGameGoesOnBehindIt) {
    start();
    eng::runFrames(world, clock, 1);
    press(scene::kHelpButton);
    EXPECT_TRUE(shown(scene::kHelpScreen));
    // Computer seats keep bidding behind the help screen.
    ASSERT_TRUE(run([&] { return !events.bids.empty() || shown(scene::kBidDialog); }, 20));
    press(scene::kHelpClose);
    EXPECT_FALSE(shown(scene::kHelpScreen));
    // One sound for opening and one for closing; the bidding that goes on in between must not add
    // to this count.
    EXPECT_EQ(events.countSounds(0), 2);
}

TEST_F(BackKeyTest, HelpTurnsToTheTableRulesOfTheMatchAndBackAndEnterStillCloses) {
    start();
    eng::runFrames(world, clock, 1);
    // The paragraphs drawn now, under the help screen.
    const auto drawnText = [&] {
        std::string text;
        const eng::Node* screen = world.find(scene::kHelpScreen);
        // Only active nodes are visited, so the page that is turned away adds nothing. That is
        // what lets the checks below tell the two pages apart by a phrase of each.
        world.visitActive([&](eng::Node& n) {
            for (const eng::Node* up = &n; up; up = up->parent())
                if (up == screen) {
                    if (auto* label = n.getComponent<eng::Label>()) text += label->text() + "\n";
                    return;
                }
        });
        return text;
    };
    press(scene::kHelpButton);
    EXPECT_NE(drawnText().find("Follow suit"), std::string::npos) << "opens on the game page";
    EXPECT_EQ(drawnText().find("Dealer,"), std::string::npos);
    press(scene::kHelpRules);
    const std::string rulesPage = drawnText();
    EXPECT_EQ(rulesPage.find("Follow suit"), std::string::npos) << "both pages at once";
    for (const char* said :
         {"This match's table rules: Original", "Auction, open", "Dealer, three seats", "Pair, off",
          "Double, off", "Trump shown automatically", "The game",
          "a change applies from the next match"})
        EXPECT_NE(rulesPage.find(said), std::string::npos) << said << " in\n" << rulesPage;

    press(scene::kHelpRules);
    EXPECT_NE(drawnText().find("Follow suit"), std::string::npos) << "back to the game page";
    // The rules page is put up again before Enter closes the help. The check after reopening
    // therefore proves that the help goes back to the game page instead of staying on the one it
    // was closed on.
    press(scene::kHelpRules);
    world.input().queueKey(eng::Key::Enter);
    eng::runFrames(world, clock, 1);
    EXPECT_FALSE(shown(scene::kHelpScreen)) << "Enter alone no longer closes the help";
    press(scene::kHelpButton);
    EXPECT_NE(drawnText().find("Follow suit"), std::string::npos) << "reopens on the game page";
}

// The help tells the rules the match started with, not those chosen since for the next one.
TEST_F(BackKeyTest, TheHelpsRulesPageTellsTheMatchsRules) {
    settings::setTableRules(world.preferences(), rules::TableRules::common());
    start();
    // The stored rules are changed below only after the match has taken the first ones; changed
    // sooner, the match could start with the second set and the test would prove nothing.
    ASSERT_TRUE(run([&] { return table().tableRules() == rules::TableRules::common(); }))
        << "the match did not take the stored rules";
    settings::setTableRules(world.preferences(), rules::TableRules::original());
    press(scene::kHelpButton);
    press(scene::kHelpRules);
    std::string page;
    world.visitActive([&](eng::Node& n) {
        if (auto* label = n.getComponent<eng::Label>()) page += label->text() + "\n";
    });
    for (const char* said : {"This match's table rules: Common", "pass is final", "in turn",
                             "Pair, on", "Double, on", "on request"})
        EXPECT_NE(page.find(said), std::string::npos) << said << " in\n" << page;
    EXPECT_EQ(page.find("Auction, open"), std::string::npos) << page;
}

// The longest rules page, Common's, stands inside the panel and clear of its buttons, on the
// wide table and on the narrow one.
TEST_F(BackKeyTest, TheLongestRulesPageFitsAboveTheHelpsButtons) {
    eng::FakeScreen portrait;
    portrait.width = 540;
    portrait.height = 960;
    portrait.screenOrientation = eng::Orientation::Portrait;
    for (const bool narrow : {false, true}) {
        SCOPED_TRACE(narrow ? "narrow" : "wide");
        // The narrow pass comes second because nothing sets the wide screen back.
        if (narrow) world.setScreen(&portrait);
        settings::setTableRules(world.preferences(), rules::TableRules::common());
        start();
        ASSERT_TRUE(run([&] { return table().tableRules() == rules::TableRules::common(); }));
        press(scene::kHelpButton);
        press(scene::kHelpRules);
        const eng::Node* panel = world.find(scene::kHelpScreen)->child("Panel");
        // A node's position is the middle of its widget, and its size counts in the widget's own
        // units until scaled. A width of 200 at scale 0.005 around x = 1 gives 1 world unit, from
        // 0.5 to 1.5. The Rect starts at the lower left corner, so y + h is the top edge.
        const auto box = [](const eng::Node& n) {
            const auto* w = n.getComponent<eng::Widget>();
            const eng::Vec3 at = n.position(), scale = n.lossyScale();
            const float width = w->size.x * scale.x, height = w->size.y * scale.y;
            return eng::Rect{at.x - width / 2, at.y - height / 2, width, height};
        };
        const eng::Rect frame = box(*panel);
        const eng::Rect buttons =
            world.find(scene::kHelpRules)->getComponent<eng::Collider>()->worldBounds();
        int paragraphs = 0;
        world.visitActive([&](eng::Node& n) {
            // Takes only labels whose grandparent is the rules page. The label check comes first,
            // so the parents are looked up for labels alone.
            if (!n.getComponent<eng::Label>() || n.parent()->parent() != panel->child("RulesPage"))
                return;
            ++paragraphs;
            const eng::Rect r = box(n);
            EXPECT_GT(r.y, buttons.y + buttons.h) << n.name() << " runs into the buttons";
            EXPECT_LT(r.y + r.h, frame.y + frame.h) << n.name() << " stands above the panel";
            EXPECT_GT(r.x, frame.x) << n.name();
        });
        // One heading, five options and one closing line make 7. Without the count, a filter that
        // matched no label would let the box checks pass unrun.
        EXPECT_EQ(paragraphs, 7) << "the heading, five options and where to choose them";
    }
}

TEST_F(BackKeyTest, YesLeavesForTheTitleSceneEvenWithoutAnAdCoordinator) {
    start();
    eng::runFrames(world, clock, 1);
    back();
    press(scene::kQuitYes);
    EXPECT_TRUE(shown(scene::kProgressScreen));
    // The two waits bracket the delay: after 0.9 seconds the table is still the active scene, and
    // after 1.1 in all the title has replaced it.
    eng::runFor(world, clock, 0.9);
    EXPECT_EQ(world.activeSceneName(), SceneNames::GAME);
    eng::runFor(world, clock, 0.2);
    EXPECT_EQ(world.activeSceneName(), SceneNames::TITLE);
    EXPECT_NE(world.find("Title"), nullptr);
    EXPECT_EQ(world.find(scene::kGameScreen), nullptr);
}

TEST_F(BackKeyTest, ATableLeftMidHandAndEnteredAgainPlaysOnFromAFreshDeck) {
    start();
    autopilot();
    ASSERT_TRUE(run([&] { return userTurn() || !events.tricks.empty(); }, 120));
    back();
    press(scene::kQuitYes);
    eng::runFor(world, clock, 1.1);
    ASSERT_EQ(world.activeSceneName(), SceneNames::TITLE);
    world.loadSceneNow(SceneNames::GAME);
    // Noted after the table is entered again, so that the wait below needs a further deck and the
    // one from the abandoned hand cannot satisfy it.
    const int decks = events.decks;
    ASSERT_TRUE(run([&] { return events.decks > decks; }, 5));
    // Only the new deck's 32 cards exist.
    int cards = 0;
    world.visit([&](eng::Node& n) { cards += n.getComponent<Card>() && n.activeInHierarchy(); });
    EXPECT_EQ(cards, 32);
    ASSERT_TRUE(run([&] { return !events.scoredAt.empty(); }, 300));
    // Absolute values are added so that opposite scores cannot cancel: +1 and -1 give 2, where a
    // plain sum would give 0 and look like an unscored hand.
    EXPECT_NE(std::abs(table().mOurScore) + std::abs(table().mTheirScore), 0);
}

TEST(HelpAndQuitSwitches, ShowAndHideKeepFlagAndPanelTogether) {
    eng::World world;
    eng::Node& host = world.createNode("Host");
    eng::Node& helpPanel = world.createNode("HelpPanel");
    eng::Node& quitPanel = world.createNode("QuitPanel");
    helpPanel.setActive(false);
    quitPanel.setActive(false);
    auto& help = host.addComponent<HelpScreen>();
    auto& quit = host.addComponent<QuitDialog>();
    help.mHelpScreen = &helpPanel;
    quit.mQuitDlg = &quitPanel;
    eng::LogCapture log;
    help.hide();
    EXPECT_FALSE(help.isShowing());
    EXPECT_FALSE(helpPanel.activeSelf());
    help.show();
    help.show();
    EXPECT_TRUE(help.isShowing());
    EXPECT_TRUE(helpPanel.activeSelf());
    int helpLines = 0;
    for (const auto& l : log.lines()) helpLines += l.find("helpscreen") != std::string::npos;
    // Of the three calls, one hide of a hidden panel and two shows, exactly two may leave a line
    // naming the help screen.
    EXPECT_EQ(helpLines, 2);
    quit.show();
    EXPECT_TRUE(quit.isShowing() && quitPanel.activeSelf());
    quit.hide();
    quit.hide();
    EXPECT_FALSE(quit.isShowing() || quitPanel.activeSelf());
}

// Measures every text as 200 by 30 units.
struct FixedMeasurer : eng::TextMeasurer {
    // The second argument is ignored, so the sizes expected below do not depend on a font. An
    // empty text measures nothing.
    eng::Vec2 measure(const std::string& text, float) const override {
        return text.empty() ? eng::Vec2{0, 0} : eng::Vec2{200, 30};
    }
};

TEST(NotificationLabel, FitsItsBackgroundToTheTextAndHidesItForAnEmptyText) {
    eng::World world;
    FixedMeasurer measurer;
    world.setTextMeasurer(&measurer);
    eng::Node& note = world.createNode("note");
    auto& sprite = note.addComponent<eng::Sprite>();
    // The name has to be set before LabelEx is added: the component blanks it at once, yet must
    // bring the same name back with the first text.
    sprite.spriteName = "labelBg";
    note.addComponent<eng::Label>();
    auto& label = note.addComponent<LabelEx>();
    EXPECT_EQ(sprite.spriteName, "");
    label.setText("Your turn");
    EXPECT_EQ(label.text, "Your turn");
    EXPECT_EQ(note.getComponent<eng::Label>()->text(), "Your turn");
    // The background exceeds the measured 200 by 30 by 40 in width and 15 in height, leaving a
    // margin around the text.
    EXPECT_EQ(sprite.size, (eng::Vec2{240, 45}));
    EXPECT_EQ(sprite.spriteName, "labelBg");
    label.setText("");
    EXPECT_EQ(sprite.spriteName, "");
    EXPECT_EQ(note.getComponent<eng::Label>()->text(), "");
    // A text after an empty one must restore the background, so hiding it may not lose the
    // remembered sprite name.
    label.setText("Dealer: You");
    EXPECT_EQ(sprite.spriteName, "labelBg");
}

TEST(TurningObject, TurnsTwentyDegreesASecondAtAnyFrameRate) {
    // The turn may be off by what one frame adds: 20 / 60, about 0.33 degrees, at the first step
    // and 20 / 13, about 1.54, at the second. A fixed turn per frame would miss 20 at one of them
    // by far more.
    for (double step : {1.0 / 60.0, 1.0 / 13.0}) {
        eng::World world;
        eng::Node& n = world.createNode("Spinner");
        n.addComponent<RotateTransform>();
        eng::VirtualClock clock(step, false);
        eng::runFor(world, clock, 1.0);
        // Within one frame of 20 degrees in the second, whatever the frame length.
        EXPECT_NEAR(n.localRotation().y, 20.0, 20.0 * step + 1e-3) << step;
        EXPECT_NEAR(n.localRotation().x, 0, 1e-6);
    }
}

TEST(SafeAreaFitting, WithoutVerticalFittingThePanelKeepsTheFullHeight) {
    eng::World world;
    eng::FakeScreen screen;
    screen.width = 2000;
    screen.height = 1000;
    screen.safeArea = {0, 0, 2000, 940};  // an inset at the top only (origin bottom-left)
    world.setScreen(&screen);
    eng::Node& n = world.createNode("Panel");
    // The node is inactive while it is put together, so _conformY is already false when activation
    // brings on the first fitting.
    n.setActive(false);
    auto& panel = n.addComponent<AnchoredPanel>();
    auto& fit = n.addComponent<SafeArea>();
    fit._conformY = false;
    n.setActive(true);
    EXPECT_EQ(panel.anchorMin, (eng::Vec2{0, 0}));
    // The inset of 60 at the top would give 940 / 1000 = 0.94 here if the height were fitted too.
    EXPECT_EQ(panel.anchorMax, (eng::Vec2{1, 1}));
    // Unchanged screen: a second refresh leaves a hand-set anchor alone.
    panel.anchorMax = {0.5f, 0.5f};
    fit.refresh();
    EXPECT_EQ(panel.anchorMax, (eng::Vec2{0.5f, 0.5f}));
    // A changed safe area makes refresh() fit again: 100 / 2000 = 0.05 on the left and (100 +
    // 1800) / 2000 = 0.95 on the right, which also replaces the hand-set anchor.
    screen.safeArea = {100, 0, 1800, 940};
    fit.refresh();
    EXPECT_EQ(panel.anchorMin, (eng::Vec2{0.05f, 0}));
    EXPECT_EQ(panel.anchorMax, (eng::Vec2{0.95f, 1}));
}

TEST(SafeAreaFitting, AnObjectWithoutAnAnchoredPanelIsRemovedWithAnError) {
    eng::World world;
    eng::LogCapture log;
    eng::Node& n = world.createNode("Lonely");
    n.addComponent<SafeArea>();
    eng::VirtualClock clock;
    eng::runFrames(world, clock, 1);
    EXPECT_EQ(world.find("Lonely"), nullptr);
    // Only the object's name is looked for, so the error's wording may change freely.
    bool named = false;
    for (const auto& l : log.lines()) named |= l.find("Lonely") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
