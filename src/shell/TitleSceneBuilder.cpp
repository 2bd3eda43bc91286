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
    eng::Vec2 logo, play, about, rate, sound, settings, resumeCaption, resumeYes, resumeNo;
    eng::Vec2 resumeSize;  // the answers to the resume question
    eng::Vec2 statistics;
    eng::Vec2 rateNotice;  // under Rate us
};
// 16:9: the menu in the middle, the toggles top right, the resume question bottom left, the
// statistics bottom right. A taller wide window keeps the menu in the middle and moves the
// toggles up and the corners down with its edges.
constexpr TitlePlaces kWidePlaces{{0, 180},     {0, -5},    {0, -100},    {0, -195},
                                  {565, 285},   {465, 285}, {-500, -205}, {-560, -255},
                                  {-440, -255}, {100, 50},  {500, -255},  {0, -265}};
// Tall: the toggles along the top, the logo, the menu, the resume question and the statistics
// beneath it.
constexpr TitlePlaces kTallPlaces{{0, 300},   {0, 60},    {0, -40},  {0, -140},
                                  {260, 500}, {160, 500}, {0, -260}, {-80, -330},
                                  {80, -330}, {140, 64},  {0, -440}, {0, -205}};
constexpr eng::Vec2 kStatisticsSize{220, 50};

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

void placeTitle(eng::Node& ui, const ShellShape& shape) {
    using shell_placing::put;
    const TitlePlaces& at = shape.tall ? kTallPlaces : kWidePlaces;
    const eng::Vec2 up{0, shape.lift}, down{0, -shape.bottomLift()};
    put(ui, Names::LOGO, at.logo);
    put(ui, Names::PLAY, at.play);
    put(ui, Names::ABOUT, at.about);
    put(ui, Names::RATE, at.rate);
    put(ui, Names::RATE_NOTICE, at.rateNotice);
    put(ui, Names::SOUND_TOGGLE, at.sound + up);
    put(ui, Names::SETTINGS, at.settings + up);
    put(ui, Names::RESUME_CAPTION, at.resumeCaption + down);
    put(ui, Names::RESUME_YES, at.resumeYes + down);
    put(ui, Names::RESUME_NO, at.resumeNo + down);
    for (const char* answer : {Names::RESUME_YES, Names::RESUME_NO})
        shell_placing::resize(ui, answer, at.resumeSize);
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

    const eng::Vec2 menuSize{320, 76};
    makeButton(ui, Names::PLAY, {0, 0}, menuSize, kMenuDepth, "Play", 34.2f,
               call(title, &TitleScene::onPlay));
    makeButton(ui, Names::ABOUT, {0, 0}, menuSize, kMenuDepth, "About", 34.2f,
               call(title, &TitleScene::onAbout));
    makeButton(ui, Names::RATE, {0, 0}, menuSize, kMenuDepth, "Rate us", 34.2f,
               call(title, &TitleScene::onRateUs));
    title.mRateNotice = &addLabel(ui, Names::RATE_NOTICE, {0, 0}, "", 20, kMenuDepth);
    title.mRateNotice->node().setActive(false);  // until a link cannot be opened
    eng::Button& toggle = makeButton(ui, Names::SOUND_TOGGLE, {0, 0}, {84, 84}, kMenuDepth, "", 0,
                                     call(title, &TitleScene::onSoundToggle));
    toggle.node().getComponent<eng::Sprite>()->spriteName = "sound-on";
    title.mSoundToggle = &toggle.node();
    eng::Button& gear = makeButton(ui, Names::SETTINGS, {0, 0}, {84, 84}, kMenuDepth, "", 0,
                                   call(title, &TitleScene::onSettings));
    gear.node().getComponent<eng::Sprite>()->spriteName = "gear";

    makeButton(ui, Names::STATISTICS, {0, 0}, kStatisticsSize, kMenuDepth, "Statistics", 22.5f,
               call(title, &TitleScene::onStatistics));
    // Direct children of the root like the other buttons, so the keys reach them as the menu.
    title.mResumeChoice = {
        &addLabel(ui, Names::RESUME_CAPTION, {0, 0}, "Resume last game?", 24, kMenuDepth).node(),
        &makeButton(ui, Names::RESUME_YES, {0, 0}, kWidePlaces.resumeSize, kMenuDepth, "Yes", 22.5f,
                    call(title, &TitleScene::onResumeYES))
             .node(),
        &makeButton(ui, Names::RESUME_NO, {0, 0}, kWidePlaces.resumeSize, kMenuDepth, "No", 22.5f,
                    call(title, &TitleScene::onResumeNO))
             .node()};
    // Hidden until the screen starts and finds a saved match.
    for (eng::Node* n : title.mResumeChoice) n->setActive(false);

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
        ui, [&ui](const ShellShape& shape) { placeTitle(ui, shape); });
}
