// The keyboard at the table: the user's playable cards as the focus ring's targets (Left and
// Right move over them, Enter or Space plays), digits typing a bid ("2" then "0" for 20, "0"
// for Pass), 1 to 5 in the suit chooser, D (double or redouble) and N (no) when a double is
// offered, P to declare the Pair and T to ask for the trump when offered, L for the last
// trick (held or tapped) and H for a hint.
#pragma once
#include <functional>
#include <vector>

#include "interaction/KeyFocus.h"
#include "platform/Component.h"
#include "platform/Input.h"

class GamePlayScript;

class TableKeys : public eng::Component {
  public:
    // Wired by the scene.
    GamePlayScript* mTable = nullptr;
    KeyFocus* mFocus = nullptr;
    std::function<void()> onLastTrickKey;
    std::function<void()> onLastTrickKeyUp;
    std::function<void()> onHintKey;

    void start() override;
    void update() override;

    // The user's cards that may be played now, in hand order (empty when it is not its turn).
    std::vector<KeyFocus::Target> playableCards() const;
    bool handleKey(const eng::KeyPress& key);

  private:
    bool typeBidDigit(int digit);
    // D, N, P or T: the table rules' control it stands for, when that is up.
    bool pressRuleControl(eng::Key key);
    int mTyped = -1;  // the first digit of a bid being typed
};
