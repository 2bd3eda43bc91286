// The settings screen, an overlay that the title and the table both open: sound, volume,
// game speed, computer level, how a card is played, keeping the last trick, and the sort of
// the hand. Every choice is saved at once; Back (or the back key) closes it.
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

    void show();
    void hide();
    bool isShowing() const;
    // Marks the chosen value of every row from the store.
    void refresh();

    // One row of choices: its buttons, the stored value, and what a press stores.
    struct Row {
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
}  // namespace settings_names

// Builds the panel (inactive) under `uiRoot`, drawn from `depth` upward, for a screen of
// `uiSize` virtual pixels (its narrowest width) of the wide shape: a narrow screen gets it
// shrunk to fit.
eng::Node& buildSettingsPanel(eng::Node& uiRoot, SettingsPanel& panel, int depth, eng::Vec2 uiSize);
// Lays the built panel out again for a screen `uiWidth` virtual pixels wide (after a resize):
// a tall screen gets its rows stacked, each caption above its buttons.
void fitSettingsPanel(eng::Node& overlay, float uiWidth, bool tall);
