// Builds the statistics scene in code: the figures on the left, the chart of the last match on
// the right, Reset (behind a confirmation) and Back.
#include "interaction/KeyFocus.h"
#include "interaction/UiParts.h"
#include "platform/World.h"
#include "shell/Scenes.h"
#include "shell/StatisticsScreen.h"
#include "shell/TitleSceneNames.h"

namespace {

using Names = TitleSceneNames;
constexpr int kButtonDepth = 10;
constexpr int kDialogDepth = 100;

std::function<void(eng::Button&)> call(StatisticsScreen& screen,
                                       void (StatisticsScreen::*handler)()) {
    return [&screen, handler, life = screen.lifeToken()](eng::Button&) {
        if (!life.expired()) (screen.*handler)();
    };
}

}  // namespace

void buildStatisticsScene(eng::World& world) {
    eng::Node& controller = world.createNode(Names::STATISTICS_SCREEN);
    auto& screen = controller.addComponent<StatisticsScreen>();

    eng::Node& ui = makeUiRoot(world, Names::STATISTICS_UI_ROOT);
    addSprite(makeNode(ui, "Background", {0, 0}), "cloth", {4000, 720}, 0);
    addSprite(makeNode(ui, "Panel", {0, 15}), "panel", {1240, 610}, 1);
    addLabel(ui, "Title", {0, 280}, "Statistics", 40, 2, true);
    screen.mTable = &makeNode(ui, Names::STATISTICS_TABLE, {-590, 230});
    screen.mChart = &makeNode(ui, Names::STATISTICS_CHART, {30, 20});

    makeButton(ui, Names::STATISTICS_RESET, {-150, -250}, {220, 64}, kButtonDepth, "Reset", 29,
               call(screen, &StatisticsScreen::onReset));
    makeButton(ui, Names::STATISTICS_BACK, {150, -250}, {220, 64}, kButtonDepth, "Back", 29,
               call(screen, &StatisticsScreen::onBack));

    eng::Node& dialog = ui.createChild(Names::RESET_PANEL);
    makeVeil(dialog, {4000, 720}, kDialogDepth);
    addSprite(makeNode(dialog, "Panel", {0, 0}), "panel", {560, 300}, kDialogDepth + 1);
    addLabel(dialog, "Question", {0, 60}, "Reset all statistics?", 36, kDialogDepth + 2, true);
    makeButton(dialog, Names::RESET_YES, {-120, -70}, {180, 70}, kDialogDepth + 3, "Yes", 31.5f,
               call(screen, &StatisticsScreen::onResetYES));
    makeButton(dialog, Names::RESET_NO, {120, -70}, {180, 70}, kDialogDepth + 3, "No", 31.5f,
               call(screen, &StatisticsScreen::onResetNO));
    dialog.setActive(false);
    screen.mResetDialog = &dialog;

    auto& keys = controller.addComponent<KeyFocus>();
    keys.mBaseParent = &ui;
    keys.mMainButton = Names::STATISTICS_BACK;
}
