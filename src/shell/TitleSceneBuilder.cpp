// Builds the title scene in code, laid out for a 16:9 screen or a tall one, with the bottom
// 60 pixels of 720 left free for the ad banner.
#include "ads/AdHelper.h"
#include "interaction/KeyFocus.h"
#include "interaction/ProgressScreen.h"
#include "interaction/QuitDialog.h"
#include "interaction/SettingsPanel.h"
#include "interaction/SoundManager.h"
#include "interaction/UiParts.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "shell/PreferenceManager.h"
#include "shell/Scenes.h"
#include "shell/ShellShape.h"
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
};
// 16:9: the menu in the middle, the toggles top right, the resume question bottom left, the
// statistics bottom right.
constexpr TitlePlaces kWidePlaces{{0, 180},     {0, -5},    {0, -100},    {0, -195},
                                  {565, 285},   {465, 285}, {-500, -205}, {-560, -255},
                                  {-440, -255}, {100, 50},  {500, -255}};
// Tall: the toggles along the top, the logo, the menu, the resume question and the statistics
// beneath it.
constexpr TitlePlaces kTallPlaces{{0, 300},   {0, 60},    {0, -40},  {0, -140},
                                  {260, 500}, {160, 500}, {0, -260}, {-80, -330},
                                  {80, -330}, {140, 64},  {0, -440}};
constexpr eng::Vec2 kStatisticsSize{220, 50};

std::function<void(eng::Button&)> call(TitleScene& title, void (TitleScene::*handler)()) {
    return [&title, handler, life = title.lifeToken()](eng::Button&) {
        if (!life.expired()) (title.*handler)();
    };
}

void buildQuitDialog(eng::Node& ui, TitleScene& title, QuitDialog& dialog, float uiHeight) {
    eng::Node& panel = ui.createChild(Names::QUIT_PANEL);
    makeVeil(panel, {4000, uiHeight}, kDialogDepth);
    addSprite(makeNode(panel, "Panel", {0, 0}), "panel", {560, 300}, kDialogDepth + 1);
    addLabel(panel, "Question", {0, 60}, "Do you want to quit?", 36, kDialogDepth + 2, true);
    makeButton(panel, Names::QUIT_YES, {-120, -70}, {180, 70}, kDialogDepth + 3, "Yes", 31.5f,
               call(title, &TitleScene::onQuitAppYES));
    makeButton(panel, Names::QUIT_NO, {120, -70}, {180, 70}, kDialogDepth + 3, "No", 31.5f,
               call(title, &TitleScene::onQuitAppNO));
    panel.setActive(false);
    dialog.mQuitDlg = &panel;
}

ProgressScreen& buildProgressScreen(eng::Node& ui, float uiHeight) {
    eng::Node& holder = ui.createChild(Names::PROGRESS_SCREEN);
    auto& progress = holder.addComponent<ProgressScreen>();
    eng::Node& panel = holder.createChild(Names::PROGRESS_PANEL);
    makeVeil(panel, {4000, uiHeight}, kBusyDepth);
    addSprite(makeNode(panel, "Spinner", {0, 0}), "spinner", {96, 96}, kBusyDepth + 1);
    panel.setActive(false);
    progress.screen = &panel;
    return progress;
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

    const ShellShape shape = pickShellShape(world);
    const TitlePlaces& at = shape.tall ? kTallPlaces : kWidePlaces;
    eng::Node& ui = makeUiRoot(world, Names::UI_ROOT);
    ui.getComponent<eng::UIRoot>()->virtualHeight = shape.uiHeight;
    addSprite(makeNode(ui, Names::BACKGROUND, {0, 0}), "cloth", {kClothWidth, shape.uiHeight}, 0);
    addSprite(makeNode(ui, Names::LOGO, at.logo), "logo", {440, 220}, 5);

    makeButton(ui, Names::PLAY, at.play, {320, 76}, kMenuDepth, "Play", 34.2f,
               call(title, &TitleScene::onPlay));
    makeButton(ui, Names::ABOUT, at.about, {320, 76}, kMenuDepth, "About", 34.2f,
               call(title, &TitleScene::onAbout));
    makeButton(ui, Names::RATE, at.rate, {320, 76}, kMenuDepth, "Rate us", 34.2f,
               call(title, &TitleScene::onRateUs));
    eng::Button& toggle = makeButton(ui, Names::SOUND_TOGGLE, at.sound, {84, 84}, kMenuDepth, "", 0,
                                     call(title, &TitleScene::onSoundToggle));
    toggle.node().getComponent<eng::Sprite>()->spriteName = "sound-on";
    title.mSoundToggle = &toggle.node();
    eng::Button& gear = makeButton(ui, Names::SETTINGS, at.settings, {84, 84}, kMenuDepth, "", 0,
                                   call(title, &TitleScene::onSettings));
    gear.node().getComponent<eng::Sprite>()->spriteName = "gear";

    makeButton(ui, Names::STATISTICS, at.statistics, kStatisticsSize, kMenuDepth, "Statistics",
               22.5f, call(title, &TitleScene::onStatistics));
    // Direct children of the root like the other buttons, so the keys reach them as the menu.
    title.mResumeChoice = {
        &addLabel(ui, Names::RESUME_CAPTION, at.resumeCaption, "Resume last game?", 24, kMenuDepth)
             .node(),
        &makeButton(ui, Names::RESUME_YES, at.resumeYes, at.resumeSize, kMenuDepth, "Yes", 22.5f,
                    call(title, &TitleScene::onResumeYES))
             .node(),
        &makeButton(ui, Names::RESUME_NO, at.resumeNo, at.resumeSize, kMenuDepth, "No", 22.5f,
                    call(title, &TitleScene::onResumeNO))
             .node()};
    // Hidden until the screen starts and finds a saved match.
    for (eng::Node* n : title.mResumeChoice) n->setActive(false);

    buildQuitDialog(ui, title, dialog, shape.uiHeight);
    auto& settings = controller.addComponent<SettingsPanel>();
    buildSettingsPanel(ui, settings, kSettingsDepth, {shape.uiWidth, shape.uiHeight});
    settings.onChanged = [&title, life = title.lifeToken()] {
        if (!life.expired()) title.onSettingsChanged();
    };
    title.mSettings = &settings;
    title.mProgressScreen = &buildProgressScreen(ui, shape.uiHeight);

    auto& keys = controller.addComponent<KeyFocus>();
    keys.mBaseParent = &ui;
    keys.mMainButton = Names::PLAY;
}
