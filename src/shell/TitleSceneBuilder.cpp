// Builds the title scene in code, laid out for a 16:9 screen with the bottom 60 pixels left
// free for the ad banner.
#include "ads/AdHelper.h"
#include "interaction/ProgressScreen.h"
#include "interaction/QuitDialog.h"
#include "interaction/SoundManager.h"
#include "platform/World.h"
#include "shell/PreferenceManager.h"
#include "shell/Scenes.h"
#include "shell/TitleScene.h"
#include "shell/TitleSceneNames.h"
#include "shell/UiFactory.h"

namespace {

using Names = TitleSceneNames;

// Depths: menu, then the quit dialog above it, then the busy veil above everything.
constexpr int kMenuDepth = 10;
constexpr int kDialogDepth = 100;
constexpr int kBusyDepth = 200;

std::function<void()> call(TitleScene& title, void (TitleScene::*handler)()) {
    return [&title, handler, life = title.lifeToken()] {
        if (!life.expired()) (title.*handler)();
    };
}

void buildQuitDialog(eng::Node& ui, TitleScene& title, QuitDialog& dialog) {
    eng::Node& panel = ui.createChild(Names::QUIT_PANEL);
    makeVeil(panel, "Veil", kDialogDepth);
    makeSprite(panel, "Panel", "panel", {0, 0}, {560, 300}, kDialogDepth + 1);
    makeLabel(panel, "Question", "Do you want to quit?", {0, 60}, 36, kDialogDepth + 2, true);
    makeButton(panel, Names::QUIT_YES, "Yes", {-120, -70}, {180, 70}, kDialogDepth + 3,
               call(title, &TitleScene::onQuitAppYES));
    makeButton(panel, Names::QUIT_NO, "No", {120, -70}, {180, 70}, kDialogDepth + 3,
               call(title, &TitleScene::onQuitAppNO));
    panel.setActive(false);
    dialog.mQuitDlg = &panel;
}

ProgressScreen& buildProgressScreen(eng::Node& ui) {
    eng::Node& holder = ui.createChild(Names::PROGRESS_SCREEN);
    auto& progress = holder.addComponent<ProgressScreen>();
    eng::Node& panel = holder.createChild(Names::PROGRESS_PANEL);
    makeVeil(panel, "Veil", kBusyDepth);
    makeSprite(panel, "Spinner", "spinner", {0, 0}, {96, 96}, kBusyDepth + 1);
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

    eng::Node& ui = makeUiRoot(world, Names::UI_ROOT);
    makeSprite(ui, Names::BACKGROUND, "cloth", {0, 0}, {4000, 720}, 0);
    makeSprite(ui, Names::LOGO, "logo", {0, 180}, {440, 220}, 5);

    makeButton(ui, Names::PLAY, "Play", {0, -5}, {320, 76}, kMenuDepth,
               call(title, &TitleScene::onPlay));
    makeButton(ui, Names::ABOUT, "About", {0, -100}, {320, 76}, kMenuDepth,
               call(title, &TitleScene::onAbout));
    makeButton(ui, Names::RATE, "Rate us", {0, -195}, {320, 76}, kMenuDepth,
               call(title, &TitleScene::onRateUs));
    title.mSoundToggle = &makeButton(ui, Names::SOUND_TOGGLE, "", {565, 285}, {84, 84}, kMenuDepth,
                                     call(title, &TitleScene::onSoundToggle), "sound-on");

    makeLabel(ui, "ResumeCaption", "Resume last game?", {-500, -205}, 24, kMenuDepth);
    makeButton(ui, Names::RESUME_YES, "Yes", {-560, -255}, {100, 50}, kMenuDepth,
               call(title, &TitleScene::onResumeYES));
    makeButton(ui, Names::RESUME_NO, "No", {-440, -255}, {100, 50}, kMenuDepth,
               call(title, &TitleScene::onResumeNO));

    buildQuitDialog(ui, title, dialog);
    title.mProgressScreen = &buildProgressScreen(ui);
}
