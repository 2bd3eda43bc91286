// Builds the title scene in code, laid out for a 16:9 screen, a taller wide one or a tall one,
// with the bottom 60 pixels of 720 left free for the ad banner.
#include "ads/AdHelper.h"
#include "interaction/KeyFocus.h"
#include "interaction/ProgressScreen.h"
#include "interaction/QuitDialog.h"
#include "interaction/SettingsPanel.h"
#include "interaction/SoundManager.h"
#include "interaction/UiParts.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "shell/FirstPlayPanel.h"
#include "shell/PreferenceManager.h"
#include "shell/Scenes.h"
#include "shell/ShellPlacing.h"
#include "shell/ShellRelayout.h"
#include "shell/TitleScene.h"
#include "shell/TitleSceneNames.h"

namespace {

using Names = TitleSceneNames;

// Depths: menu, then the quit dialog and the settings above it, then the busy veil above
// everything.
constexpr int kMenuDepth = 10;
constexpr int kDialogDepth = 100;
constexpr int kSettingsDepth = 150;
constexpr int kBusyDepth = 200;

// Where the title's controls stand, in virtual pixels from the centre.
struct TitlePlaces {
    eng::Vec2 logo, play, about, rate, sound, settings;
    eng::Vec2 resume, playBesideResume;  // while a saved match can be taken up
    eng::Vec2 statistics;
    eng::Vec2 rateNotice;  // under Rate us
};
// 16:9: the menu in the middle (Resume left of Play while there is a match to take up), the
// toggles top right, the statistics bottom right. A taller wide window keeps the menu in the
// middle and moves the toggles up and the corners down with its edges.
constexpr TitlePlaces kWidePlaces{.logo = {0, 180},
                                  .play = {0, -5},
                                  .about = {0, -100},
                                  .rate = {0, -195},
                                  .sound = {565, 285},
                                  .settings = {465, 285},
                                  .resume = {-170, -5},
                                  .playBesideResume = {170, -5},
                                  .statistics = {500, -255},
                                  .rateNotice = {0, -265}};
// Tall: the toggles along the top, the logo, Resume above the menu, the statistics beneath it.
constexpr TitlePlaces kTallPlaces{.logo = {0, 320},
                                  .play = {0, 60},
                                  .about = {0, -40},
                                  .rate = {0, -140},
                                  .sound = {260, 500},
                                  .settings = {160, 500},
                                  .resume = {0, 160},
                                  .playBesideResume = {0, 60},
                                  .statistics = {0, -440},
                                  .rateNotice = {0, -240}};
constexpr eng::Vec2 kStatisticsSize{220, 50};
constexpr eng::Vec2 kMenuSize{320, 76};
constexpr eng::Vec2 kTallResumeSize{420, 76};

std::function<void(eng::Button&)> call(TitleScene& title, void (TitleScene::*handler)()) {
    return [&title, handler, life = title.lifeToken()](eng::Button&) {
        if (!life.expired()) (title.*handler)();
    };
}

void buildQuitDialog(eng::Node& ui, TitleScene& title, QuitDialog& dialog) {
    dialog.mQuitDlg =
        &makeQuestionDialog(ui, Names::QUIT_PANEL, "Do you want to quit?", kDialogDepth,
                            Names::QUIT_YES, call(title, &TitleScene::onQuitAppYES), Names::QUIT_NO,
                            call(title, &TitleScene::onQuitAppNO));
}

ProgressScreen& buildProgressScreen(eng::Node& ui) {
    eng::Node& holder = ui.createChild(Names::PROGRESS_SCREEN);
    auto& progress = holder.addComponent<ProgressScreen>();
    eng::Node& panel = holder.createChild(Names::PROGRESS_PANEL);
    makeVeil(panel, {kClothWidth, kClothHeight}, kBusyDepth);
    addSprite(makeNode(panel, "Spinner", {0, 0}), "spinner", {96, 96}, kBusyDepth + 1);
    panel.setActive(false);
    progress.screen = &panel;
    return progress;
}

void placeTitle(eng::Node& ui, TitleScene& title, const ShellShape& shape) {
    using shell_placing::put;
    const TitlePlaces& at = shape.tall ? kTallPlaces : kWidePlaces;
    const eng::Vec2 up{0, shape.lift}, down{0, -shape.bottomLift()};
    put(ui, Names::LOGO, at.logo);
    const eng::Node* resume = ui.child(Names::RESUME_YES);
    put(ui, Names::PLAY, resume && resume->activeSelf() ? at.playBesideResume : at.play);
    put(ui, Names::RESUME_YES, at.resume);
    // On the tall screen the caption is larger (its pixel is smaller) and the button wider.
    shell_placing::resize(ui, Names::RESUME_YES, shape.tall ? kTallResumeSize : kMenuSize);
    if (eng::Node* caption = resume ? resume->child(Names::RESUME_CAPTION) : nullptr)
        caption->getComponent<eng::Label>()->setFontSize(shape.tall ? 24 : 19);
    // As tall against the window's height on every shape; as wide as the room between the
    // corners' controls.
    title.fitRateNotice(shape.tall ? 30 : 20 * shape.uiHeight / 720, shape.tall ? 600 : 760);
    put(ui, Names::ABOUT, at.about);
    put(ui, Names::RATE, at.rate);
    put(ui, Names::RATE_NOTICE, at.rateNotice + down * 0.5f);  // its text grows with the height
    put(ui, Names::SOUND_TOGGLE, at.sound + up);
    put(ui, Names::SETTINGS, at.settings + up);
    put(ui, Names::STATISTICS, at.statistics + down);
    if (eng::Node* settings = ui.child(settings_names::kPanel))
        fitSettingsPanel(*settings, shape.uiWidth, shape.tall);
    if (eng::Node* firstPlay = ui.child(first_play_names::kPanel))
        fitFirstPlayPanel(*firstPlay, shape.uiWidth, shape.tall);
}

}  // namespace

void buildTitleScene(eng::World& world) {
    // First, so that the first-launch set-up runs before anything reads a setting.
    world.createNode(Names::PREFERENCE_MANAGER).addComponent<PreferenceManager>();
    // Each on its own node: a later duplicate takes its whole node down with it.
    createSoundManagerNode(world).setName(Names::SOUND_MANAGER);
    world.createNode(Names::AD_HELPER).addComponent<AdHelper>();

    eng::Node& controller = world.createNode(Names::TITLE_SCREEN);
    auto& title = controller.addComponent<TitleScene>();
    auto& dialog = controller.addComponent<QuitDialog>();

    // Built at the centre, then put where the window's shape has each piece.
    eng::Node& ui = makeUiRoot(world, Names::UI_ROOT);
    addSprite(makeNode(ui, Names::BACKGROUND, {0, 0}), "cloth", {kClothWidth, kClothHeight}, 0);
    addSprite(makeNode(ui, Names::LOGO, {0, 0}), "logo", {440, 220}, 5);

    makeButton(ui, Names::PLAY, {0, 0}, kMenuSize, kMenuDepth, "Play", 34.2f,
               call(title, &TitleScene::onPlay));
    makeButton(ui, Names::ABOUT, {0, 0}, kMenuSize, kMenuDepth, "About", 34.2f,
               call(title, &TitleScene::onAbout));
    makeButton(ui, Names::RATE, {0, 0}, kMenuSize, kMenuDepth, "Rate us", 34.2f,
               call(title, &TitleScene::onRateUs));
    // A direct child of the root like the other buttons, so the keys reach it as the menu;
    // hidden until the screen starts and finds a saved match.
    eng::Button& resume = makeButton(ui, Names::RESUME_YES, {0, 0}, kMenuSize, kMenuDepth, "Resume",
                                     30, call(title, &TitleScene::onResumeYES));
    resume.node().child("Caption")->setLocalPosition({0, 12, 0});
    title.mResumeCaption =
        &addLabel(resume.node(), Names::RESUME_CAPTION, {0, -20}, "", 19, kMenuDepth + 1);
    title.mResume = &resume.node();
    resume.node().setActive(false);
    title.mRateNotice = &addLabel(ui, Names::RATE_NOTICE, {0, 0}, "", 20, kMenuDepth);
    title.mRateNotice->node().setActive(false);  // until Rate us
    eng::Button& toggle = makeButton(ui, Names::SOUND_TOGGLE, {0, 0}, {84, 84}, kMenuDepth, "", 0,
                                     call(title, &TitleScene::onSoundToggle));
    toggle.node().getComponent<eng::Sprite>()->spriteName = "sound-on";
    title.mSoundToggle = &toggle.node();
    eng::Button& gear = makeButton(ui, Names::SETTINGS, {0, 0}, {84, 84}, kMenuDepth, "", 0,
                                   call(title, &TitleScene::onSettings));
    gear.node().getComponent<eng::Sprite>()->spriteName = "gear";

    makeButton(ui, Names::STATISTICS, {0, 0}, kStatisticsSize, kMenuDepth, "Statistics", 22.5f,
               call(title, &TitleScene::onStatistics));

    buildQuitDialog(ui, title, dialog);
    auto& settings = controller.addComponent<SettingsPanel>();
    buildSettingsPanel(ui, settings, kSettingsDepth, {kClothWidth, kClothHeight});
    settings.onChanged = [&title, life = title.lifeToken()] {
        if (!life.expired()) title.onSettingsChanged();
    };
    title.mSettings = &settings;
    auto& firstPlay = controller.addComponent<FirstPlayPanel>();
    buildFirstPlayPanel(ui, firstPlay, kSettingsDepth, {kClothWidth, kClothHeight});
    firstPlay.onChosen = [&title, life = title.lifeToken()] {
        if (!life.expired()) title.startMatch();
    };
    title.mFirstPlay = &firstPlay;
    title.mProgressScreen = &buildProgressScreen(ui);

    auto& keys = controller.addComponent<KeyFocus>();
    keys.mBaseParent = &ui;
    keys.mMainButton = Names::PLAY;

    controller.addComponent<ShellRelayout>().follow(
        ui, [&ui, &title](const ShellShape& shape) { placeTitle(ui, title, shape); });
}
