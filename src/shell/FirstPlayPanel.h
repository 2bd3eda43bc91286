// "How do you play?": shown once, at the first Play, before any rule choice is stored. It
// offers the two sets of table rules and the computer level, starting on Original and
// Classic so that Enter alone plays the game as it has always been. Choosing a set stores it
// with the level and starts the match.
#pragma once
#include <functional>

#include "ai/Level.h"
#include "platform/Component.h"
#include "platform/Vec.h"
#include "rules/TableRules.h"

namespace eng {
class Node;
}

class FirstPlayPanel : public eng::Component {
  public:
    eng::Node* mPanel = nullptr;  // the overlay it switches
    // Runs once the choice is stored: the title starts the match.
    std::function<void()> onChosen;

    // Whether the first Play asks: no rule choice is stored yet, and the run has no rules of
    // its own.
    bool needed() const;
    // Opens on the stored level (Classic when none is).
    void show();
    bool isShowing() const;
    void chooseLevel(ai::Level level);
    ai::Level level() const { return mLevel; }
    // Stores the rules and the level, closes and starts the match. The back key is Original.
    void choose(const rules::TableRules& rules);

  private:
    void refresh();
    ai::Level mLevel = ai::Level::Classic;
};

// Node names (tests, the autopilot).
namespace first_play_names {
inline constexpr const char* kPanel = "FirstPlayPanel";
inline constexpr const char* kOriginal = "FirstPlayOriginal";
inline constexpr const char* kCommon = "FirstPlayCommon";
inline constexpr const char* kLevel = "FirstPlayLevel";  // "FirstPlayLevel0".."2": Classic..Strong
inline constexpr const char* kLevelCaption = "FirstPlayLevelCaption";
inline constexpr const char* kNote = "FirstPlayNote";  // where the choice can be changed later
// Under each set, a line saying what it is: "<set>About".
inline constexpr const char* kAbout = "About";
}  // namespace first_play_names

// Builds the panel (inactive) under `uiRoot`, drawn from `depth` upward.
eng::Node& buildFirstPlayPanel(eng::Node& uiRoot, FirstPlayPanel& panel, int depth,
                               eng::Vec2 uiSize);
// Lays it out for a screen `uiWidth` virtual pixels wide, tall or wide.
void fitFirstPlayPanel(eng::Node& overlay, float uiWidth, bool tall);
