// Builds the statistics scene in code: the figures on the left, the chart of the last match on
// the right, Reset (behind a confirmation) and Back.
#include "interaction/KeyFocus.h"
#include "interaction/UiParts.h"
#include "platform/World.h"
#include "shell/Scenes.h"
#include "shell/ShellPlacing.h"
#include "shell/ShellRelayout.h"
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

// Where the parts stand, in virtual pixels from the centre: side by side on a 16:9 screen (and
// in the middle of a taller wide one), the table above the chart on a tall one.
struct StatisticsPlaces {
    eng::Vec2 panel, panelSize, title, table, chart, reset, back, rules, rulesSize;
};
// The panel ends well clear of the banner.
constexpr StatisticsPlaces kWidePlaces{{0, 25},      {1240, 590}, {0, 280},   {-590, 260}, {30, 20},
                                       {-150, -233}, {150, -233}, {420, 275}, {320, 52}};
// The rules button shares the title's row on the tall screen.
constexpr StatisticsPlaces kTallPlaces{{0, 60},     {640, 1000},  {-160, 520},
                                       {-290, 470}, {-270, -190}, {-150, -408},
                                       {150, -408}, {150, 520},   {300, 66}};

void placeStatistics(eng::Node& ui, const ShellShape& shape) {
    using shell_placing::put;
    const StatisticsPlaces& at = shape.tall ? kTallPlaces : kWidePlaces;
    put(ui, "Panel", at.panel);
    shell_placing::resize(ui, "Panel", at.panelSize);
    put(ui, "Title", at.title);
    put(ui, Names::STATISTICS_TABLE, at.table);
    put(ui, Names::STATISTICS_CHART, at.chart);
    put(ui, Names::STATISTICS_RESET, at.reset);
    put(ui, Names::STATISTICS_BACK, at.back);
    put(ui, Names::STATISTICS_RULES, at.rules);
    shell_placing::resize(ui, Names::STATISTICS_RULES, at.rulesSize);
}

}  // namespace

void buildStatisticsScene(eng::World& world) {
    eng::Node& controller = world.createNode(Names::STATISTICS_SCREEN);
    auto& screen = controller.addComponent<StatisticsScreen>();

    // Built at the centre, then put where the window's shape has each piece.
    eng::Node& ui = makeUiRoot(world, Names::STATISTICS_UI_ROOT);
    addSprite(makeNode(ui, "Background", {0, 0}), "cloth", {kClothWidth, kClothHeight}, 0);
    addSprite(makeNode(ui, "Panel", {0, 0}), "panel", kWidePlaces.panelSize, 1);
    addLabel(ui, "Title", {0, 0}, "Statistics", 40, 2, true);
    screen.mTable = &makeNode(ui, Names::STATISTICS_TABLE, {0, 0});
    screen.mChart = &makeNode(ui, Names::STATISTICS_CHART, {0, 0});

    makeButton(ui, Names::STATISTICS_RESET, {0, 0}, {220, 64}, kButtonDepth, "Reset", 29,
               call(screen, &StatisticsScreen::onReset));
    makeButton(ui, Names::STATISTICS_BACK, {0, 0}, {220, 64}, kButtonDepth, "Back", 29,
               call(screen, &StatisticsScreen::onBack));
    screen.mRulesButton =
        &makeButton(ui, Names::STATISTICS_RULES, {0, 0}, kWidePlaces.rulesSize, kButtonDepth,
                    "Rules", 22, call(screen, &StatisticsScreen::onNextRules))
             .node();

    screen.mResetDialog =
        &makeQuestionDialog(ui, Names::RESET_PANEL, "Reset all statistics?", kDialogDepth,
                            Names::RESET_YES, call(screen, &StatisticsScreen::onResetYES),
                            Names::RESET_NO, call(screen, &StatisticsScreen::onResetNO));

    auto& keys = controller.addComponent<KeyFocus>();
    keys.mBaseParent = &ui;
    keys.mMainButton = Names::STATISTICS_BACK;

    controller.addComponent<ShellRelayout>().follow(
        ui, [&ui](const ShellShape& shape) { placeStatistics(ui, shape); });
}
