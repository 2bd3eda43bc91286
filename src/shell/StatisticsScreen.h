// The statistics screen's controller: the figures per computer level in a table, a bar chart
// of the score after each hand of the last match, Reset behind a confirmation, and the back
// key and Back returning to the title. The figures come from the StatisticsFile service.
// The table shows one rule set's figures, at first those of the rules a new match is played
// under; the rules button turns to each other set played.
#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
class Node;
}
class StatisticsFile;

class StatisticsScreen : public eng::Component {
  public:
    // Set by the scene.
    eng::Node* mTable = nullptr;        // the figures are laid out under it
    eng::Node* mChart = nullptr;        // the bars are laid out under it
    eng::Node* mResetDialog = nullptr;  // "Reset all statistics?"
    eng::Node* mRulesButton = nullptr;  // "Rules: Common"; a press shows the next set

    void start() override;
    void update() override;

    void onBack();
    void onReset();
    void onResetYES();
    void onResetNO();
    void onNextRules();

    // The rule set whose figures show, by name as rules::describe writes it.
    const std::string& rulesShown() const { return mRules; }

    // Rebuilds the table and the chart from the figures.
    void refresh();

    // The chart's scale: a game point is this many virtual pixels high.
    static constexpr float kPixelsPerPoint = 24;

  private:
    StatisticsFile* file();
    void playClick();
    // The sets there is something to show for, and the current rules even with nothing.
    std::vector<std::string> rulesToShow();

    std::string mRules;
};
