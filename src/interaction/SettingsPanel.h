// The settings screen, an overlay that the title and the table both open: sound, volume,
// game speed, computer level, how a card is played, keeping the last trick, and the sort of
// the hand; "Table rules" turns to a second page with the rules a new match is played under.
// Every choice is saved at once; Back (or the back key) returns from the rules page, and
// closes the panel from the first.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Vec.h"

namespace eng {
class Button;
class Node;
}  // namespace eng

class SettingsPanel : public eng::Component {
  public:
    eng::Node* mPanel = nullptr;  // the overlay it switches
    // Runs after every change (the title's toggle follows it).
    std::function<void()> onChanged;

    // Set by the owner: a match is under way, so a change of the rules or of the computer level
    // waits for the next one (the rules page and the level's caption say so).
    bool mMatchInProgress = false;

    // Opens on the first page.
    void show();
    void hide();
    bool isShowing() const;
    void showTableRules();
    bool isShowingTableRules() const;
    // Back or the back key: from the rules page to the first, from the first closed.
    void back();
    // Marks the chosen value of every row from the store.
    void refresh();

    // One row of choices: its buttons, the stored value, and what a press stores.
    struct Row {
        eng::Node* page = nullptr;  // the box it is on
        std::vector<eng::Button*> choices;
        std::function<int()> current;
        std::function<void(int)> choose;
    };
    std::vector<Row> mRows;
};

// Node names of the panel (tests, the autopilot).
namespace settings_names {
inline constexpr const char* kPanel = "SettingsPanel";
inline constexpr const char* kBack = "SettingsBack";
// Choice buttons are "<row><index>", e.g. "Speed2" for Fast.
inline constexpr const char* kSound = "Sound";
inline constexpr const char* kVolume = "Volume";
inline constexpr const char* kSpeed = "Speed";
inline constexpr const char* kLevel = "Level";
inline constexpr const char* kPlayBy = "PlayBy";
inline constexpr const char* kLastTrick = "KeepTrick";
inline constexpr const char* kSort = "SortRank";
inline constexpr const char* kTableRules = "TableRules";  // turns to the rules page
// The rules page: a box of its own beside the first page's "Box".
inline constexpr const char* kRulesBox = "RulesBox";
inline constexpr const char* kRulesBack = "RulesBack";
inline constexpr const char* kRulesNote = "RulesNote";  // "applies from the next match"
inline constexpr const char* kPreset = "RulesPreset";   // Original, Common
inline constexpr const char* kAuction = "RulesAuction";
inline constexpr const char* kDealer = "RulesDealer";
inline constexpr const char* kPair = "RulesPair";
inline constexpr const char* kDouble = "RulesDouble";
inline constexpr const char* kTrumpShown = "RulesTrumpShown";
}  // namespace settings_names

// Builds the panel (inactive) under `uiRoot`, drawn from `depth` upward, for a screen of
// `uiSize` virtual pixels (its narrowest width) of the wide shape: a narrow screen gets it
// shrunk to fit.
eng::Node& buildSettingsPanel(eng::Node& uiRoot, SettingsPanel& panel, int depth, eng::Vec2 uiSize);
// Lays the built panel out again for a screen `uiWidth` virtual pixels wide (after a resize):
// a tall screen gets its rows stacked, each caption above its buttons.
void fitSettingsPanel(eng::Node& overlay, float uiWidth, bool tall);
