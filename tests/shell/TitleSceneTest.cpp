// The title screen: sound toggle, click sounds, rate and resume, the back key and quit dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "TempFolder.h"
#include "ads/HouseAdNetwork.h"
#include "cards/Constants.h"
#include "interaction/GameSettings.h"
#include "interaction/KeyFocus.h"
#include "interaction/QuitDialog.h"
#include "interaction/SettingsPanel.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "shell/AppInfo.h"
#include "shell/FirstPlayPanel.h"
#include "shell/SavedMatchFile.h"
#include "shell/Scenes.h"
#include "shell/StatisticsFile.h"
#include "shell/TitleScene.h"
#include "shell/TitleSceneNames.h"
#include "table/RunRules.h"

namespace {

using Names = TitleSceneNames;
namespace fs = std::filesystem;

// Notes what the store held when the link was opened.
class StoreWatchingLinks : public eng::LinkOpener {
  public:
    // Keeps a reference to the store, not a copy, so the values read at the moment of opening are
    // the live ones. The store must outlive this object.
    explicit StoreWatchingLinks(const eng::MemoryPreferenceStore& store) : mStore(store) {}
    bool openUrl(const std::string& url) override {
        opened.push_back(url);
        // The fallback of -1 keeps a flag that was not stored yet apart from a stored 0.
        ratedWhenOpened.push_back(mStore.getInt("isAppRated", -1));
        savesWhenOpened.push_back(mStore.saveCount());
        // Reports every link as opened, so a title using this opener sees its first link succeed.
        return true;
    }
    std::vector<std::string> opened;
    std::vector<int> ratedWhenOpened;
    std::vector<int> savesWhenOpened;

  private:
    const eng::MemoryPreferenceStore& mStore;
};

class TitleSceneTest : public ::testing::Test {
  protected:
    // The preferences, audio and links go in before any scene is loaded, since the title works
    // from them as soon as it is built. Member initializers have all run by the time this body
    // starts, so the saved match and its file can be used here although they are declared last.
    TitleSceneTest() {
        world.setPreferences(&store);
        world.setAudio(&audio);
        world.setLinks(&links);
        registerShellScenes(world);
        // A match to resume, so the resume choice shows.
        saved.save(betweenHands);
        // The world is given a pointer to the fixture's own file object. Tests pass null the same
        // way to take a service out again.
        world.provide<SavedMatchFile>(&saved);
        // A stand-in table that notes what the store held when it was built.
        world.registerScene("GameScene", [this](eng::World& w) {
            w.createNode("Table");
            // The fallback of -1 means the table was built with no such key stored. The field
            // itself starts at -2, which means that no table was built at all.
            resumeWhenGameBuilt = store.getInt("resume", -1);
            // The match is copied out while the table is being built, because tests withdraw the
            // service afterwards. With no match handed over the copy is reset to empty, so a
            // second table does not show the first one's match.
            const SavedMatch* given = w.service<SavedMatch>();
            matchWhenGameBuilt = given ? std::optional(*given) : std::nullopt;
            savesWhenGameBuilt = store.saveCount();
        });
    }

    // Loads the title, runs one frame and looks the scene component up again, because each load
    // builds a new title. Pointers into the earlier title must not be used after this call.
    void openTitle() {
        world.loadSceneNow("TitleScene");
        eng::runFrames(world, clock, 1);
        title = world.findComponent<TitleScene>();
        ASSERT_NE(title, nullptr);
    }
    eng::Node& node(const char* name) {
        eng::Node* n = world.find(name);
        EXPECT_NE(n, nullptr) << name;
        return *n;
    }
    // Clicks the button component directly, without a pointer event or a hit test, so the effect
    // is there when the call returns. It would also get through a dialog lying on top; the tests
    // about covering send pointer events instead. The visibility check keeps a test from pressing
    // what a player could not see.
    void press(const char* name) {
        eng::Node& n = node(name);
        ASSERT_TRUE(n.activeInHierarchy()) << name << " is hidden";
        n.getComponent<eng::Button>()->click();
    }
    // A player who has played before: Play goes straight to the table.
    void chooseTheRulesBefore() { store.setString("tableRules", "original"); }
    // The key is only queued here; the frame that follows is what delivers it to the scene.
    void pressBack() {
        world.input().queueBack();
        eng::runFrames(world, clock, 1);
    }
    // Closes the advertisement that comes with the quit dialog, as the user does before
    // reaching the dialog (the ad takes every touch and the back key while it is up).
    void closeTheAd() {
        // Closes one advertisement per call until none is left, as more than one can have been
        // asked for.
        while (HouseAdNetwork::closeInterstitial(world)) {
        }
        eng::runFrames(world, clock, 1);
    }
    std::string toggleSprite() {
        return node(Names::SOUND_TOGGLE).getComponent<eng::Sprite>()->spriteName;
    }
    bool dialogShowing() { return node(Names::QUIT_PANEL).activeInHierarchy(); }
    bool busyShowing() { return node(Names::PROGRESS_PANEL).activeInHierarchy(); }
    // Counts only the sound named exactly "click"; the "sfx0" of Play and the quit answers is left
    // out.
    long clicks() const {
        return std::count(audio.oneShots.begin(), audio.oneShots.end(), "click");
    }
    // Matches whole log lines, so the wording must be exactly this for a request to be counted.
    static long interstitialRequests(const eng::LogCapture& log) {
        const auto& lines = log.lines();
        return std::count(lines.begin(), lines.end(), "Show Interstitial : Ad Helper");
    }

    // The store is declared before the links because the links are constructed with a reference to
    // it. The world comes after both, so it is destroyed while the store, the audio and the links
    // still exist.
    eng::MemoryPreferenceStore store;
    eng::RecordingAudio audio;
    StoreWatchingLinks links{store};
    eng::World world;
    eng::VirtualClock clock;
    TitleScene* title = nullptr;
    int resumeWhenGameBuilt = -2;
    int savesWhenGameBuilt = -1;
    std::optional<SavedMatch> matchWhenGameBuilt;
    TempFolder folder;
    // Declared after the folder: its path is built from the folder's, and it is destroyed before
    // the folder is.
    SavedMatchFile saved{folder.path() / "saved-match.json"};
    // A match saved after its first hand (our side one up).
    const SavedMatch betweenHands = [] {
        SavedMatch m;
        m.handsScored = 1;
        m.score = {1, 0};
        // A generator state from a fixed seed gives the match a recognisable mark, which the
        // resume test compares to prove that this very match arrived.
        m.random = eng::Random(3).state();
        return m;
    }();
};

TEST_F(TitleSceneTest, AFirstLaunchShowsTheSoundOn) {
    openTitle();
    EXPECT_EQ(toggleSprite(), "sound-on");
    EXPECT_TRUE(title->mIsSoundEnabled);
    // The opening coins are written on first launch, and as text rather than as a number.
    EXPECT_EQ(store.getString("coins"), "1000");
    EXPECT_NE(title->mSoundManager, nullptr);
    EXPECT_NE(title->mQuitDialog, nullptr);
}

// Turns the sound off, checks that the buttons stay silent, reloads the title, checks again, then
// turns it back on. The two reloads show that the state lives in the store and not in the scene.
TEST_F(TitleSceneTest, TheToggleSwitchesSpriteAndStoredValueAndSilencesTheClicks) {
    openTitle();
    const int saves = store.saveCount();
    press(Names::SOUND_TOGGLE);
    EXPECT_EQ(toggleSprite(), "sound-off");
    // Compares the typed value, so a zero stored as text or as a float would fail here where
    // getInt might hide the difference.
    EXPECT_EQ(store.values().at("isSoundEnabled"), eng::PreferenceValue(std::int32_t{0}));
    EXPECT_EQ(store.saveCount(), saves + 1);

    // Both buttons would click with the sound on, as the next test shows, so a count of zero means
    // they were silenced.
    press(Names::RATE);
    press(Names::ABOUT);
    eng::runFrames(world, clock, 1);
    EXPECT_EQ(clicks(), 0);

    // Coming back to the title (as after a relaunch) shows the stored state again.
    openTitle();
    EXPECT_EQ(toggleSprite(), "sound-off");
    press(Names::RESUME_YES);
    EXPECT_EQ(clicks(), 0);
    // Lets the load started by Resume finish before the title is opened again.
    eng::runFrames(world, clock, 1);

    openTitle();
    press(Names::SOUND_TOGGLE);
    EXPECT_EQ(toggleSprite(), "sound-on");
    EXPECT_EQ(store.getInt("isSoundEnabled"), 1);
    press(Names::RATE);
    EXPECT_EQ(clicks(), 1);
}

// The count adds up over three visits to the title: Rate makes one, About two, Resume three. The
// recorder is never cleared, so each step checks exactly one more click.
TEST_F(TitleSceneTest, TheButtonsClickWhileTheSoundIsOn) {
    openTitle();
    press(Names::RATE);
    EXPECT_EQ(audio.oneShots, std::vector<std::string>{"click"});
    press(Names::ABOUT);
    EXPECT_EQ(clicks(), 2);
    eng::runFrames(world, clock, 1);
    openTitle();
    press(Names::RESUME_YES);
    EXPECT_EQ(clicks(), 3);
    eng::runFrames(world, clock, 1);
    openTitle();
    press(Names::PLAY);  // play and the quit answers use effect 0 instead
    EXPECT_EQ(audio.oneShots.back(), "sfx0");
}

TEST_F(TitleSceneTest, RateStoresTheFlagBeforeOpeningTheStorePageEachTime) {
    openTitle();
    eng::LogCapture log;
    // Starts from a stored 0, so the 1 seen by the link can only come from the press.
    store.setInt("isAppRated", 0);
    const int saves = store.saveCount();
    press(Names::RATE);
    press(Names::RATE);
    EXPECT_EQ(links.opened, std::vector<std::string>(2, "market://details?id=org.twentynine.game"));
    // Ties the constant to the literal address above, so that changing one without the other
    // fails.
    EXPECT_EQ(links.opened[0], Constants::RATE_US_URL);
    EXPECT_EQ(links.ratedWhenOpened, (std::vector<int>{1, 1}));
    // The link must see the save already made. With 5 saves before, the first press opens the link
    // at 6 and the second at 7: the flag is written and saved on every press, even when it already
    // holds 1.
    EXPECT_EQ(links.savesWhenOpened, (std::vector<int>{saves + 1, saves + 2}));
    EXPECT_TRUE(log.contains("onRateUs"));
}

TEST_F(TitleSceneTest, RateOpensTheProjectPageWhereNoAppStoreOpens) {
    // An opener built with false stands for a machine without an app store. Its list must hold the
    // project page alone.
    eng::RecordingLinkOpener desktop(false);
    world.setLinks(&desktop);
    openTitle();
    press(Names::RATE);
    EXPECT_EQ(desktop.opened, std::vector<std::string>{std::string(AppInfo::WEB_PAGE)});
    // Searching backwards from position 0 can only match at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(desktop.opened[0].rfind("https://", 0), 0u);
    EXPECT_EQ(store.getInt("isAppRated", 0), 1);
    // The opener above is local to this test, so the world is given the fixture's links back
    // before it goes out of scope.
    world.setLinks(&links);
}

// A desktop (no app store) always shows the address, for a few seconds when the browser was
// started (it may still refuse to show the page) and for good when none could be; a phone's
// store that opens needs no address.
TEST_F(TitleSceneTest, RateShowsTheAddressOnADesktopAndWhereNoLinkOpens) {
    // One situation for each row: whether store links can open, whether opening fails altogether,
    // then whether the notice is up right after the press and whether it is still up once its time
    // has passed.
    struct Case {
        const char* where;
        bool storeLinks, fails;
        bool shown, stillShownLater;
    };
    for (const Case& c : {Case{"a desktop with a browser", false, false, true, false},
                          Case{"a desktop without one", false, true, true, true},
                          Case{"a phone whose store opens", true, false, false, false},
                          Case{"a phone whose store does not open", true, true, true, true}}) {
        SCOPED_TRACE(c.where);
        eng::RecordingLinkOpener opener(c.storeLinks);
        // Makes every link fail, the web page included, which is the case where the address has to
        // stay up.
        opener.fails = c.fails;
        world.setLinks(&opener);
        // A fresh title for each case, so a notice left up for good by the case before cannot be
        // mistaken for this one's.
        openTitle();
        eng::Node& notice = node(Names::RATE_NOTICE);
        EXPECT_FALSE(notice.activeInHierarchy());
        press(Names::RATE);
        EXPECT_EQ(notice.activeInHierarchy(), c.shown);
        if (c.shown) {
            const std::string& text = notice.getComponent<eng::Label>()->text();
            EXPECT_NE(text.find(AppInfo::WEB_PAGE), std::string::npos) << text;
        }
        // Checks on both sides of the limit: first one second before the notice is due to go,
        // then, two seconds further on, one second after it.
        eng::runFor(world, clock, TitleScene::kRateNoticeSeconds - 1);
        EXPECT_EQ(notice.activeInHierarchy(), c.shown) << "up for a few seconds";
        eng::runFor(world, clock, 2);
        EXPECT_EQ(notice.activeInHierarchy(), c.stillShownLater);
        // The flag is stored in all four cases, whether or not anything opened.
        EXPECT_EQ(store.getInt("isAppRated", 0), 1);
    }
    world.setLinks(&links);
}

TEST_F(TitleSceneTest, TheResumeChoiceShowsOnlyWhileASavedMatchCanBeTakenUp) {
    // Withdraws the file service itself, which is a different case from a service whose file is
    // missing.
    world.provide<SavedMatchFile>(nullptr);
    // Each look opens the title anew, because the question is what a freshly loaded title offers.
    auto resumeShown = [&] {
        openTitle();
        return node(Names::RESUME_YES).activeInHierarchy();
    };
    EXPECT_FALSE(resumeShown()) << "a program that keeps no saved match";
    world.provide<SavedMatchFile>(&saved);
    EXPECT_TRUE(resumeShown());
    saved.remove();
    EXPECT_FALSE(resumeShown()) << "no saved match";
    saved.save(betweenHands);
    EXPECT_TRUE(resumeShown());
    // Writes a save cut off before its closing brace, so it begins like a real one but cannot be
    // parsed. The unnamed stream is closed at the end of this statement, so the text is on disk
    // before the title reads it.
    std::ofstream(saved.path(), std::ios::binary) << "{\"format\": \"twentynine-saved-match\"";
    eng::LogCapture log;
    EXPECT_FALSE(resumeShown()) << "a corrupt saved match";
    // The corrupt file is reported once and not once for each time the title looks for a match.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(fs::exists(saved.path())) << "moved aside";
    // Saving to the same path must work again after the bad file was moved away.
    saved.save(betweenHands);
    EXPECT_TRUE(resumeShown());
    saved.remove();  // the match ended at the table
    EXPECT_FALSE(resumeShown());
}

TEST_F(TitleSceneTest, ResumeHandsTheSavedMatchToTheTableAndPlayDiscardsIt) {
    const SavedMatch& match = betweenHands;
    saved.save(match);
    openTitle();
    const int saves = store.saveCount();
    press(Names::RESUME_YES);
    // Checked before any frame has run: the flag is written by the press itself, so the table can
    // already read it while it is being built.
    EXPECT_EQ(store.getInt("resume", -1), 1);
    eng::runFrames(world, clock, 1);  // an immediate load: at the end of this frame
    EXPECT_EQ(world.activeSceneName(), "GameScene");
    EXPECT_EQ(resumeWhenGameBuilt, 1);
    // Exactly one save lies between the press and the building of the table, so the resume flag is
    // saved before the scene changes.
    EXPECT_EQ(savesWhenGameBuilt, saves + 1);
    ASSERT_TRUE(matchWhenGameBuilt) << "Resume: the table takes the match up";
    EXPECT_EQ(matchWhenGameBuilt->random, match.random);
    EXPECT_TRUE(fs::exists(saved.path())) << "kept until the table saves over it";
    world.provide<SavedMatch>(nullptr);  // the stand-in table does not take it

    openTitle();
    // Without stored rules Play would stop to ask for them and no table would be loaded.
    chooseTheRulesBefore();
    press(Names::PLAY);
    // No frame has run since the press, so the file is removed by the press and not by the table.
    EXPECT_FALSE(fs::exists(saved.path())) << "Play: the saved match is discarded";
    eng::runFrames(world, clock, 2);
    EXPECT_EQ(world.activeSceneName(), "GameScene");
    EXPECT_FALSE(matchWhenGameBuilt) << "Play: a new match";
}

// The frame counts are the point here. After Play the title is still the active scene at the end
// of the first frame and the table takes over in the second; About is there after one.
TEST_F(TitleSceneTest, PlayLoadsTheTableInTheBackgroundAndAboutAtOnce) {
    saved.remove();  // Play over a saved match gives it up at once
    openTitle();
    chooseTheRulesBefore();
    press(Names::PLAY);
    eng::runFrames(world, clock, 1);
    EXPECT_EQ(world.activeSceneName(), "TitleScene");  // the title stays until the table is ready
    eng::runFrames(world, clock, 1);
    EXPECT_EQ(world.activeSceneName(), "GameScene");

    openTitle();
    press(Names::ABOUT);
    eng::runFrames(world, clock, 1);
    EXPECT_EQ(world.activeSceneName(), "AboutScene");
}

TEST_F(TitleSceneTest, APressOnTheScreenReachesPlayUnlessTheQuitDialogCoversIt) {
    openTitle();
    chooseTheRulesBefore();
    const eng::Vec3 p = node(Names::PLAY).position();
    // Pointer events are given in screen coordinates, so the button's place in the world is
    // converted first.
    const eng::Vec2 px = world.worldToScreen({p.x, p.y});
    // The dialog is shown directly, without the back key, so neither the delay nor an
    // advertisement has a part in the result.
    title->mQuitDialog->show();
    for (auto phase : {eng::PointerPhase::Down, eng::PointerPhase::Up})
        world.input().queuePointer({1, phase, px});
    // Three frames are enough for a tap to reach Play and for the table to load, as the second
    // half shows. Staying on the title therefore means the dialog stopped the tap.
    eng::runFrames(world, clock, 3);
    EXPECT_EQ(world.activeSceneName(), "TitleScene");

    title->mQuitDialog->hide();
    for (auto phase : {eng::PointerPhase::Down, eng::PointerPhase::Up})
        world.input().queuePointer({1, phase, px});
    eng::runFrames(world, clock, 3);
    EXPECT_EQ(world.activeSceneName(), "GameScene");
}

TEST_F(TitleSceneTest, BackShowsTheBusyVeilThenTheQuitDialogAfterEightTenthsOfASecond) {
    openTitle();
    eng::LogCapture log;
    pressBack();
    EXPECT_TRUE(busyShowing());
    EXPECT_FALSE(dialogShowing());
    // The two waits bracket the delay: about 0.7 seconds after the key the dialog must still be
    // hidden, and about 0.85 seconds after it, it must be up and the veil gone.
    eng::runFor(world, clock, 0.7);
    EXPECT_FALSE(dialogShowing());
    eng::runFor(world, clock, 0.15);
    EXPECT_TRUE(dialogShowing());
    EXPECT_FALSE(busyShowing());
    EXPECT_TRUE(title->mQuitDialog->isShowing());
    // The advertisement is asked for once, together with the dialog.
    EXPECT_EQ(interstitialRequests(log), 1);
}

TEST_F(TitleSceneTest, WhereTheProgramCannotQuitBackOffersNoQuitButStillClosesTheSettings) {
    world.setCanQuit(false);
    openTitle();
    eng::LogCapture log;
    pressBack();
    // Waits well past the 0.8 seconds the quit dialog would need, so it is shown to be absent and
    // not merely late.
    eng::runFor(world, clock, 2.0);
    EXPECT_FALSE(dialogShowing());
    EXPECT_FALSE(busyShowing());
    EXPECT_EQ(interstitialRequests(log), 0);
    press(Names::SETTINGS);
    eng::runFrames(world, clock, 1);
    ASSERT_TRUE(title->mSettings->isShowing());
    pressBack();
    EXPECT_FALSE(title->mSettings->isShowing());
    EXPECT_FALSE(world.quitRequested());
}

TEST_F(TitleSceneTest, BackWhileTheDialogShowsOnlyHidesIt) {
    openTitle();
    pressBack();
    eng::runFor(world, clock, 1.0);
    ASSERT_TRUE(dialogShowing());
    // While the advertisement is up it would take the back key, and the dialog would never see it.
    closeTheAd();
    // The capture starts after the first request was made, so only a new request would be counted.
    eng::LogCapture log;
    pressBack();
    EXPECT_FALSE(dialogShowing());
    EXPECT_FALSE(title->mQuitDialog->isShowing());
    EXPECT_FALSE(busyShowing());
    // Hiding the dialog must not start the delayed quit step again; two seconds would be enough
    // for it to show.
    eng::runFor(world, clock, 2.0);
    EXPECT_FALSE(dialogShowing());
    EXPECT_EQ(interstitialRequests(log), 0);
}

// Each press starts its own delayed step. With presses at about 0 and 0.3 seconds the steps fall
// due at about 0.8 and 1.1; the checks at about 0.85 and 1.15 therefore find one request and then
// two. The second press comes before the dialog is up, so it does not count as closing it.
TEST_F(TitleSceneTest, BackTwiceWithinTheDelayAsksTwiceForTheAdvertAndShowsTheDialogTwice) {
    openTitle();
    eng::LogCapture log;
    pressBack();
    eng::runFor(world, clock, 0.3);
    pressBack();
    eng::runFor(world, clock, 0.55);  // the first quit step has run
    EXPECT_EQ(interstitialRequests(log), 1);
    EXPECT_TRUE(dialogShowing());
    eng::runFor(world, clock, 0.3);
    EXPECT_EQ(interstitialRequests(log), 2);
    EXPECT_TRUE(dialogShowing());
    EXPECT_FALSE(busyShowing());
}

TEST_F(TitleSceneTest, QuitYesSavesAndQuitsAndNoHidesTheDialog) {
    openTitle();
    pressBack();
    eng::runFor(world, clock, 1.0);
    closeTheAd();
    // Clears the sounds made so far, so that the list after No must hold that one effect and
    // nothing else.
    audio.oneShots.clear();
    press(Names::QUIT_NO);
    EXPECT_FALSE(dialogShowing());
    EXPECT_FALSE(world.quitRequested());
    EXPECT_EQ(audio.oneShots, std::vector<std::string>{"sfx0"});

    pressBack();
    eng::runFor(world, clock, 1.0);
    closeTheAd();
    // Counted just before the press, so the one extra save belongs to Yes.
    const int saves = store.saveCount();
    press(Names::QUIT_YES);
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(store.saveCount(), saves + 1);
    EXPECT_EQ(audio.oneShots.back(), "sfx0");
}

TEST_F(TitleSceneTest, AboutShowsNameAndVersionAndTheBackKeyReturnsToTheTitle) {
    openTitle();
    // The sound is switched off first so that the sprite, checked after the return from the About
    // screen, proves the title was rebuilt from the store: a first launch would show it on.
    press(Names::SOUND_TOGGLE);
    press(Names::ABOUT);
    eng::runFrames(world, clock, 2);
    ASSERT_EQ(world.activeSceneName(), "AboutScene");
    EXPECT_EQ(node("Name").getComponent<eng::Label>()->text(), "Twenty-nine");
    // Only the start of the text is checked, so a new version number does not break the test.
    EXPECT_EQ(node("Version").getComponent<eng::Label>()->text().rfind("Version ", 0), 0u);
    pressBack();
    eng::runFrames(world, clock, 1);
    EXPECT_EQ(world.activeSceneName(), "TitleScene");
    EXPECT_EQ(toggleSprite(), "sound-off");

    // The same way back a second time, now through the button on the screen instead of the key.
    press(Names::ABOUT);
    eng::runFrames(world, clock, 2);
    press(Names::ABOUT_BACK);
    eng::runFrames(world, clock, 2);
    EXPECT_EQ(world.activeSceneName(), "TitleScene");
}

TEST_F(TitleSceneTest, ReloadingTheTitleKeepsOneSoundManager) {
    openTitle();
    // Kept before the reload, as openTitle replaces the title this pointer was read from.
    SoundManager* first = title->mSoundManager;
    openTitle();
    eng::runFrames(world, clock, 1);
    int managers = 0;
    // Adds one for every node in the world that bears the manager's name; a second manager brought
    // in by the reload would make it two.
    world.visit([&](eng::Node& n) { managers += n.name() == Names::SOUND_MANAGER; });
    EXPECT_EQ(managers, 1);
    // The manager outlives the scene it was created with, and the new title takes up the existing
    // one.
    EXPECT_EQ(title->mSoundManager, first);
}

}  // namespace

// --- the settings panel and the keys on the title ---

namespace {

// Every row's choices, pressed one after the other: (row, the choice pressed).
const std::vector<std::pair<const char*, int>> kChoices{
    {settings_names::kSound, 0}, {settings_names::kVolume, 1}, {settings_names::kSpeed, 3},
    {settings_names::kLevel, 2}, {settings_names::kPlayBy, 1}, {settings_names::kLastTrick, 1},
    {settings_names::kSort, 1}};

// Finds a row by the name of its first choice, which is the row's name followed by the choice's
// number, and returns the choice the row reports as current. On the way it checks that the choice
// drawn bright is that same one. A row with no bright choice gives -1, which agrees with a preset
// row whose options match neither preset.
int chosenIn(SettingsPanel& panel, const std::string& row) {
    for (const SettingsPanel::Row& r : panel.mRows)
        if (r.choices.front()->node().name().rfind(row, 0) == 0) {
            int bright = -1;
            for (int i = 0; i < int(r.choices.size()); ++i)
                if (r.choices[std::size_t(i)]->node().getComponent<eng::Sprite>()->color ==
                    eng::Color{})
                    bright = i;
            EXPECT_EQ(bright, r.current()) << row << ": the bright choice is not the stored one";
            return r.current();
        }
    // An unknown row fails the test here, so the -1 returned after it cannot pass for a row
    // without a choice.
    ADD_FAILURE() << "no row " << row;
    return -1;
}

}  // namespace

TEST_F(TitleSceneTest, EveryChoiceIsSavedAtOnceAndSurvivesARestart) {
    openTitle();
    press(Names::SETTINGS);
    auto* panel = world.findComponent<SettingsPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isShowing());
    // Every press has to add exactly one save of its own. Saving only when the panel closes would
    // leave the count unchanged here.
    for (const auto& [row, choice] : kChoices) {
        const int saves = store.saveCount();
        // A choice's node is named after its row and its number, so the speed row with choice 3
        // gives the name of its fourth value.
        press((std::string(row) + std::to_string(choice)).c_str());
        EXPECT_EQ(store.saveCount(), saves + 1) << row << " was not saved at once";
        EXPECT_EQ(chosenIn(*panel, row), choice);
    }
    EXPECT_EQ(store.getInt("isSoundEnabled"), 0);
    // The volume is stored as the fraction itself and not as the number of the choice: choice 1 is
    // half volume.
    EXPECT_FLOAT_EQ(store.getFloat("soundVolume"), 0.5f);
    EXPECT_FLOAT_EQ(audio.volume(), 0.5f) << "the volume is not applied";
    EXPECT_EQ(store.getInt("gameSpeed"), 3);
    // The level is stored by name as well: choice 2 is kept as "strong".
    EXPECT_EQ(store.getString("computerLevel"), "strong");
    EXPECT_EQ(store.getInt("tapToPlay"), 1);
    EXPECT_EQ(store.getInt("keepLastTrick"), 1);
    EXPECT_EQ(store.getInt("sortByRank"), 1);
    // The title's own toggle follows the panel's sound row.
    EXPECT_EQ(toggleSprite(), "sound-off");

    // A restart: a new run on the same store.
    eng::World again;
    // A recorder of its own, so that half volume can only have come from the store and not from
    // the run before.
    eng::RecordingAudio againAudio;
    again.setPreferences(&store);
    again.setAudio(&againAudio);
    registerShellScenes(again);
    again.loadSceneNow("TitleScene");
    eng::VirtualClock c;
    eng::runFrames(again, c, 1);
    auto* reopened = again.findComponent<SettingsPanel>();
    ASSERT_NE(reopened, nullptr);
    reopened->show();
    for (const auto& [row, choice] : kChoices) EXPECT_EQ(chosenIn(*reopened, row), choice) << row;
    EXPECT_FLOAT_EQ(againAudio.volume(), 0.5f) << "the stored volume is not applied at start";
    EXPECT_EQ(again.find(Names::SOUND_TOGGLE)->getComponent<eng::Sprite>()->spriteName,
              "sound-off");
}

// Opens and closes the settings twice, once with the back key and once with the panel's button,
// and compares the key names with those of the first launch. A setting still at its default must
// stay unwritten, since a written key would read as a choice made.
TEST_F(TitleSceneTest, LookingAtTheSettingsWritesNoKeyAndBackClosesThem) {
    openTitle();
    const std::vector<std::string> firstLaunch = store.keys();
    EXPECT_EQ(firstLaunch.size(), 10u);
    press(Names::SETTINGS);
    pressBack();
    EXPECT_FALSE(world.findComponent<SettingsPanel>()->isShowing());
    EXPECT_FALSE(dialogShowing()) << "the back key that closes the settings also opened the quit";
    press(Names::SETTINGS);
    press(settings_names::kBack);
    EXPECT_FALSE(world.findComponent<SettingsPanel>()->isShowing());
    EXPECT_EQ(store.keys(), firstLaunch);
}

TEST_F(TitleSceneTest, EnterAlonePressesPlayAndTheRingShowsOnlyOnceAKeyIsUsed) {
    saved.remove();  // with a saved match Enter presses Resume
    openTitle();
    auto* keys = world.findComponent<KeyFocus>();
    ASSERT_NE(keys, nullptr);
    eng::runFrames(world, clock, 2);
    EXPECT_FALSE(keys->ringShown());
    // The first Play asks how the table plays; a second Enter takes Original and Classic.
    world.input().queueKey(eng::Key::Enter);
    // Three frames cover the key and the background load, so without the question the table would
    // be up by now and the next check would fail.
    eng::runFrames(world, clock, 3);
    ASSERT_TRUE(node(first_play_names::kPanel).activeInHierarchy());
    world.input().queueKey(eng::Key::Enter);
    eng::runFrames(world, clock, 3);
    EXPECT_EQ(world.activeSceneName(), "GameScene");
    EXPECT_EQ(store.getString("tableRules"), "original");
    EXPECT_EQ(store.getString("computerLevel"), "classic");
}

// Asked for between frames before any key is used, the focus is worked out again after the
// next frame, so it follows a dialog opened since.
TEST_F(TitleSceneTest, TheFocusAskedForBeforeAnyKeyFollowsADialogOpenedSince) {
    saved.remove();  // else the focus starts on Resume
    openTitle();
    auto* keys = world.findComponent<KeyFocus>();
    eng::runFrames(world, clock, 2);
    EXPECT_EQ(keys->focused(), world.find(Names::PLAY));
    press(Names::SETTINGS);
    eng::runFrames(world, clock, 1);
    // With the settings open the focus lies on the sound row's chosen value, which is choice 1
    // because a first launch has the sound on.
    EXPECT_EQ(keys->focused(), world.find(std::string(settings_names::kSound) + "1"));
    EXPECT_FALSE(keys->ringShown());
}

TEST_F(TitleSceneTest, TabAndArrowsMoveOverTheMenuAndStayInsideAnOpenDialog) {
    saved.remove();  // the menu without Resume
    openTitle();
    auto* keys = world.findComponent<KeyFocus>();
    // The first key both brings the ring up and moves it: Down goes from Play, where the focus
    // starts, to About.
    world.input().queueKey(eng::Key::Down);
    eng::runFrames(world, clock, 1);
    EXPECT_TRUE(keys->ringShown());
    EXPECT_EQ(keys->focused(), world.find(Names::ABOUT));
    world.input().queueKey(eng::Key::Up);
    eng::runFrames(world, clock, 1);
    EXPECT_EQ(keys->focused(), world.find(Names::PLAY));

    // The settings open with the focus on the sound row's chosen value; Tab stays in them.
    world.input().queueKey(eng::Key::Tab);
    eng::runFrames(world, clock, 1);
    press(Names::SETTINGS);
    eng::runFrames(world, clock, 1);
    EXPECT_EQ(keys->focused(), world.find(std::string(settings_names::kSound) + "1"));
    // Thirty steps in a row, with every stop checked, so that leaving the dialog at its end or on
    // the way round would be noticed. The settings' first page hangs under the node named "Box".
    for (int i = 0; i < 30; ++i) {
        world.input().queueKey(eng::Key::Tab);
        eng::runFrames(world, clock, 1);
        ASSERT_NE(keys->focused(), nullptr);
        EXPECT_TRUE(keys->focused()->parent()->name() == "Box") << keys->focused()->name();
    }
    // Enter on a choice chooses it.
    while (keys->focused()->name() != std::string(settings_names::kSpeed) + "2") {
        world.input().queueKey(eng::Key::Tab);
        eng::runFrames(world, clock, 1);
    }
    world.input().queueKey(eng::Key::Enter);
    eng::runFrames(world, clock, 1);
    EXPECT_EQ(store.getInt("gameSpeed"), 2);
}

TEST_F(TitleSceneTest, EnterOnTheAboutScreenGoesBackToTheTitle) {
    openTitle();
    press(Names::ABOUT);
    eng::runFrames(world, clock, 2);
    ASSERT_EQ(world.activeSceneName(), "AboutScene");
    // No Tab or arrow comes first: Enter acts at once on whatever has the focus when the screen
    // opens.
    world.input().queueKey(eng::Key::Enter);
    eng::runFrames(world, clock, 2);
    EXPECT_EQ(world.activeSceneName(), "TitleScene");
}

namespace {

// Resume stands beside Play, as large, and says which match it takes up; Enter takes it up.
TEST_F(TitleSceneTest, ResumeStandsBesidePlaySayingWhatItResumes) {
    // A changed copy, since the fixture's match is constant. The title is opened only after it is
    // saved, so it finds this match and not the one saved by the constructor.
    SavedMatch match = betweenHands;
    match.match = 3;
    match.score = {2, -1};
    match.handsScored = 4;
    saved.save(match);
    openTitle();
    eng::Node& resume = node(Names::RESUME_YES);
    const eng::Collider* resumeArea = resume.getComponent<eng::Collider>();
    const eng::Collider* playArea = node(Names::PLAY).getComponent<eng::Collider>();
    ASSERT_TRUE(resume.activeInHierarchy());
    // The caption names the hand to be played next, not the number scored: with 4 hands scored it
    // says hand 5. The score of 2 and -1 also shows that a negative side keeps its sign.
    EXPECT_EQ(node(Names::RESUME_CAPTION).getComponent<eng::Label>()->text(),
              "Match 3 \u00b7 2 : -1 \u00b7 hand 5");
    // Compares the areas that answer a touch, not the drawn pictures.
    EXPECT_EQ(resumeArea->size.x, playArea->size.x);
    EXPECT_EQ(resumeArea->size.y, playArea->size.y);
    const eng::Rect a = resumeArea->worldBounds(), b = playArea->worldBounds();
    EXPECT_FALSE(a.intersects(b));
    EXPECT_NEAR(a.y, b.y, 1e-4f) << "side by side on a wide screen";
    // Enter is the first key used, so this also shows that the focus starts on Resume and not on
    // Play when a match is saved.
    world.input().queueKey(eng::Key::Enter);
    eng::runFrames(world, clock, 2);
    EXPECT_EQ(world.activeSceneName(), "GameScene");
    EXPECT_TRUE(matchWhenGameBuilt) << "Enter took the match up";
}

// Giving the saved match up (Play over it) counts it as played and abandoned under the levels
// it was played at; taking it up counts nothing.
TEST_F(TitleSceneTest, AMatchGivenUpOnTheTitleIsCountedAsAbandoned) {
    StatisticsFile statistics{""};
    world.provide<StatisticsFile>(&statistics);
    SavedMatch match = betweenHands;
    // The levels are given seat by seat. The key "good/strong" is made of the third seat's level
    // and the one shared by the second and fourth; the first seat's "classic" is not part of it.
    match.levels = {"classic", "strong", "good", "strong"};
    for (auto [button, abandoned] : {std::pair{Names::RESUME_YES, 0}, {Names::PLAY, 1}}) {
        SCOPED_TRACE(button);
        saved.save(match);
        openTitle();
        press(button);
        eng::runFrames(world, clock, 1);
        const auto& levels = statistics.statistics().levels;
        // The number abandoned, 0 or 1, is also the number of entries expected under this key. It
        // is asserted because at() below throws when the entry is missing.
        ASSERT_EQ(levels.count("good/strong"), std::size_t(abandoned));
        if (abandoned) {
            EXPECT_EQ(levels.at("good/strong").matchesAbandoned, 1);
            EXPECT_EQ(levels.at("good/strong").matchesPlayed, 1);
        }
        world.provide<SavedMatch>(nullptr);
    }
    // The statistics object is local, so the world must let go of it before the test ends.
    world.provide<StatisticsFile>(nullptr);
}

}  // namespace

// --- the table rules: the settings' rules page and the first Play's question ---

namespace {
namespace rules_names = settings_names;
}  // namespace

TEST_F(TitleSceneTest, TheRulesPageStoresEachOptionAndThePresetsFromTheNextPress) {
    openTitle();
    press(Names::SETTINGS);
    auto* panel = world.findComponent<SettingsPanel>();
    press(rules_names::kTableRules);
    ASSERT_TRUE(panel->isShowingTableRules());
    // The rules page takes the place of the first page, whose node is "Box".
    EXPECT_FALSE(node("Box").activeInHierarchy()) << "both pages up at once";
    EXPECT_EQ(chosenIn(*panel, rules_names::kPreset), 0) << "nothing stored reads Original";
    EXPECT_FALSE(store.hasKey("tableRules")) << "looking writes nothing";

    // Each press stores the whole set at once, in the form a new match reads.
    const struct {
        // The steps build on one another, so their order matters. Only options that differ from
        // Original are written: after Common, turning the pair rule off leaves the four others in
        // the text and no preset chosen. Turning it on again gives the full Common set, which is
        // stored by its short name. From Original the options then add up one at a time, and
        // setting the auction back drops only its part.
        std::string press;
        const char* stored;
        int preset;  // the preset shown chosen, -1 for neither
    } steps[] = {
        {std::string(rules_names::kPreset) + "1", "common", 1},
        {std::string(rules_names::kPair) + "0",
         "auction=pass-final,dealer=in-turn,double=on,trump=on-request", -1},
        {std::string(rules_names::kPair) + "1", "common", 1},
        {std::string(rules_names::kPreset) + "0", "original", 0},
        {std::string(rules_names::kAuction) + "1", "auction=pass-final", -1},
        {std::string(rules_names::kDealer) + "1", "auction=pass-final,dealer=in-turn", -1},
        {std::string(rules_names::kDouble) + "1", "auction=pass-final,dealer=in-turn,double=on",
         -1},
        {std::string(rules_names::kTrumpShown) + "1",
         "auction=pass-final,dealer=in-turn,double=on,trump=on-request", -1},
        {std::string(rules_names::kAuction) + "0", "dealer=in-turn,double=on,trump=on-request", -1},
    };
    for (const auto& step : steps) {
        const int saves = store.saveCount();
        press(step.press.c_str());
        EXPECT_EQ(store.getString("tableRules"), step.stored) << step.press;
        EXPECT_EQ(store.saveCount(), saves + 1) << step.press << " was not saved at once";
        // The preset row is worked out from the options, so it changes along with presses on the
        // other rows, and shows no choice where neither preset fits.
        EXPECT_EQ(chosenIn(*panel, rules_names::kPreset), step.preset) << step.press;
    }
    EXPECT_EQ(chosenIn(*panel, rules_names::kAuction), 0);
    EXPECT_EQ(chosenIn(*panel, rules_names::kTrumpShown), 1);

    // Back returns to the first page, and from there closes.
    press(rules_names::kRulesBack);
    EXPECT_TRUE(panel->isShowing());
    EXPECT_FALSE(panel->isShowingTableRules());
    press(rules_names::kTableRules);
    // The back key goes up one level at a time: the first press leaves the rules page, a second
    // one closes the settings, and neither reaches the quit dialog.
    pressBack();
    EXPECT_TRUE(panel->isShowing()) << "the back key on the rules page closed the settings";
    EXPECT_FALSE(panel->isShowingTableRules());
    pressBack();
    EXPECT_FALSE(panel->isShowing());
    EXPECT_FALSE(dialogShowing());
}

TEST_F(TitleSceneTest, TheRulesPageSaysAChangeWaitsForTheNextMatchOnlyWhileOneIsUnderWay) {
    openTitle();  // a saved match is offered
    press(Names::SETTINGS);
    press(rules_names::kTableRules);
    EXPECT_TRUE(node(rules_names::kRulesNote).activeInHierarchy());
    EXPECT_EQ(node(rules_names::kRulesNote).getComponent<eng::Label>()->text(),
              "A change applies from the next match.");

    // With the saved match gone and the title opened anew there is nothing for a change to wait
    // for, so the note stays hidden.
    saved.remove();
    openTitle();
    press(Names::SETTINGS);
    press(rules_names::kTableRules);
    EXPECT_FALSE(node(rules_names::kRulesNote).activeInHierarchy());
}

TEST_F(TitleSceneTest, TheRulesPageAnswersATapAndTheKeys) {
    openTitle();
    press(Names::SETTINGS);
    auto* keys = world.findComponent<KeyFocus>();
    // One key for each frame, so every key acts on the focus the one before it left.
    auto key = [&](eng::Key k) {
        world.input().queueKey(k);
        eng::runFrames(world, clock, 1);
    };
    // The keys reach the rules page from the first one.
    while (keys->focused()->name() != rules_names::kTableRules) key(eng::Key::Tab);
    key(eng::Key::Enter);
    ASSERT_TRUE(world.findComponent<SettingsPanel>()->isShowingTableRules());
    EXPECT_EQ(keys->focused(), world.find(std::string(rules_names::kPreset) + "0"))
        << "the keys start on the chosen preset";
    key(eng::Key::Enter);
    // Pressing the preset already chosen may store "original" or store nothing; either reads as
    // the same rules, so both pass.
    EXPECT_FALSE(store.hasKey("tableRules") && store.getString("tableRules") != "original")
        << "Enter alone changed the rules";
    key(eng::Key::Right);
    key(eng::Key::Enter);
    EXPECT_EQ(store.getString("tableRules"), "common");
    // From Common, Down leads to the auction row and Left to its first value. Enter then takes the
    // auction part out of the Common set, and the four options left are spelled out.
    key(eng::Key::Down);
    key(eng::Key::Left);
    key(eng::Key::Enter);
    EXPECT_EQ(store.getString("tableRules"), "dealer=in-turn,pair=on,double=on,trump=on-request");

    // A tap on a value chooses it.
    const eng::Vec3 at = node((std::string(rules_names::kDouble) + "0").c_str()).position();
    // The tap goes through the pointer and its hit test, unlike press(), so it also shows that the
    // value can be reached on the screen.
    const eng::Vec2 px = world.worldToScreen({at.x, at.y});
    for (auto phase : {eng::PointerPhase::Down, eng::PointerPhase::Up})
        world.input().queuePointer({1, phase, px});
    eng::runFrames(world, clock, 2);
    // Only the double rule leaves the text; the other three options stay as the keys left them.
    EXPECT_EQ(store.getString("tableRules"), "dealer=in-turn,pair=on,trump=on-request");
}

TEST_F(TitleSceneTest, AnUnreadableStoredRuleSetReadsOriginalWithOneLogLine) {
    openTitle();
    eng::LogCapture log;
    const struct {
        // The stored text and the rules it must give. The second case names two options only, and
        // the rest take Original's values. One wrong value, or the same option given twice, makes
        // the whole text unreadable, and none of it is used.
        const char* stored;
        rules::TableRules read;
    } cases[] = {
        {"common", rules::TableRules::common()},
        {"auction=pass-final,pair=on",
         {rules::AuctionRule::PassFinal, rules::DealerRule::ThreeSeats, true, false,
          rules::TrumpShownRule::Automatic}},
        {"auction=sideways", rules::TableRules::original()},
        {"pair=on,pair=off", rules::TableRules::original()},
        {"", rules::TableRules::original()},
    };
    for (const auto& c : cases) {
        store.setString("tableRules", c.stored);
        EXPECT_EQ(settings::tableRules(store), c.read) << c.stored;
        // Read a second time on purpose: the result must be the same, while the log line must not
        // be written again.
        EXPECT_EQ(settings::tableRules(store), c.read) << c.stored << ", read again";
    }
    EXPECT_EQ(log.lines().size(), 3u) << "one line for each unreadable value, not each read";
    // The first half keeps front() from being called on an empty list; the line before has then
    // already reported the failure.
    EXPECT_TRUE(log.lines().empty() ||
                log.lines().front().find("auction=sideways") != std::string::npos);

    // The settings show the original rules for it, and a choice replaces it.
    store.setString("tableRules", "auction=sideways");
    press(Names::SETTINGS);
    press(rules_names::kTableRules);
    auto* panel = world.findComponent<SettingsPanel>();
    EXPECT_EQ(chosenIn(*panel, rules_names::kPreset), 0);
    // The choice is added to the original rules the page shows, so nothing of the unreadable text
    // is left in the stored value.
    press((std::string(rules_names::kPair) + "1").c_str());
    EXPECT_EQ(store.getString("tableRules"), "pair=on");
}

TEST_F(TitleSceneTest, TheFirstPlayAsksOnceAndEscapeIsOriginal) {
    saved.remove();
    openTitle();
    // The keys written by the launch itself, so that the comparison below shows whether merely
    // asking adds one.
    const std::vector<std::string> firstLaunch = store.keys();
    press(Names::PLAY);
    eng::runFrames(world, clock, 2);
    EXPECT_EQ(world.activeSceneName(), "TitleScene") << "the first Play did not ask";
    ASSERT_TRUE(node(first_play_names::kPanel).activeInHierarchy());
    EXPECT_EQ(store.keys(), firstLaunch) << "asking wrote to the store";

    // The back key counts as an answer here: it stores Original and Classic and goes on to the
    // table, rather than returning to the title.
    pressBack();
    EXPECT_FALSE(dialogShowing()) << "the back key also asked to quit";
    eng::runFrames(world, clock, 2);
    EXPECT_EQ(world.activeSceneName(), "GameScene");
    EXPECT_EQ(store.getString("tableRules"), "original");
    EXPECT_EQ(store.getString("computerLevel"), "classic");

    // Asked once: the next Play goes straight to the table.
    openTitle();
    // The stored rules from the first answer are what keep the question from coming up again.
    press(Names::PLAY);
    EXPECT_FALSE(node(first_play_names::kPanel).activeInHierarchy());
    eng::runFrames(world, clock, 2);
    EXPECT_EQ(world.activeSceneName(), "GameScene");
}

TEST_F(TitleSceneTest, TheFirstPlayStoresTheChosenSetAndLevelByMouseOrTap) {
    for (const bool tap : {false, true}) {
        SCOPED_TRACE(tap ? "tap" : "mouse");
        // Both rounds must begin like a first launch; with the rules of the first round still
        // stored, the second would not be asked.
        store.deleteAll();
        saved.remove();
        openTitle();
        press(Names::PLAY);
        // Answers in the way under test: the mouse round clicks the button component directly, the
        // tap round sends a press and a release through the screen.
        auto choose = [&](const std::string& name) {
            if (!tap) return press(name.c_str());
            const eng::Vec3 at = node(name.c_str()).position();
            const eng::Vec2 px = world.worldToScreen({at.x, at.y});
            for (auto phase : {eng::PointerPhase::Down, eng::PointerPhase::Up})
                world.input().queuePointer({1, phase, px});
            eng::runFrames(world, clock, 1);
        };
        choose(std::string(first_play_names::kLevel) + "2");
        // The level is only held in the panel at first. It is written together with the rule set,
        // so leaving the choice open stores nothing.
        EXPECT_FALSE(store.hasKey("computerLevel")) << "stored before a set is chosen";
        EXPECT_EQ(node((std::string(first_play_names::kLevel) + "2").c_str())
                      .getComponent<eng::Sprite>()
                      ->color,
                  eng::Color{})
            << "the chosen level is not shown";
        // Choosing a rule set completes the answer: it stores both values and starts the table,
        // with no button to confirm.
        choose(first_play_names::kCommon);
        eng::runFrames(world, clock, 2);
        EXPECT_EQ(world.activeSceneName(), "GameScene");
        EXPECT_EQ(store.getString("tableRules"), "common");
        // Choice 2 stands for the same level here as on the settings panel.
        EXPECT_EQ(store.getString("computerLevel"), "strong");
    }
}

TEST_F(TitleSceneTest, ARunWithRulesOfItsOwnDoesNotAskHowTheTablePlays) {
    // Rules given to the run itself take the place of the stored choice, so there is nothing to
    // ask even though the store holds no rules yet.
    RunRules fixed{rules::TableRules::common()};
    world.provide<RunRules>(&fixed);
    saved.remove();
    openTitle();
    press(Names::PLAY);
    EXPECT_FALSE(node(first_play_names::kPanel).activeInHierarchy());
    eng::runFrames(world, clock, 2);
    EXPECT_EQ(world.activeSceneName(), "GameScene");
    EXPECT_FALSE(store.hasKey("tableRules")) << "the run's rules were stored as the choice";
    // The rules are local to this test, so the world is made to forget them before they go.
    world.provide<RunRules>(nullptr);
}

namespace {

// While a saved match can be taken up (it keeps its level) the level's caption says that a
// new level waits for the next match; with none it is the plain caption.
TEST_F(TitleSceneTest, TheLevelsCaptionSaysAChangeWaitsWhileAMatchIsSaved) {
    // The caption's node is named after its row, with "Caption" added.
    const std::string caption = std::string(settings_names::kLevel) + "Caption";
    // The saved match made by the fixture serves the first round and is removed for the second, so
    // the order cannot be turned round.
    for (const bool savedMatch : {true, false}) {
        SCOPED_TRACE(savedMatch ? "a saved match" : "none");
        if (!savedMatch) saved.remove();
        openTitle();
        press(Names::SETTINGS);
        const std::string text = node(caption.c_str()).getComponent<eng::Label>()->text();
        // The phrase must be there with a saved match and absent without one; comparing the two
        // truth values checks both at once.
        EXPECT_EQ(text.find("from the next match") != std::string::npos, savedMatch) << text;
        pressBack();
    }
}

}  // namespace
