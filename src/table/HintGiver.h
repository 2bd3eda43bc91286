// A hint for the user (its button or the H key): at its turn to play, the card the strong
// level would play is lit and focused (or, when it would first declare the Pair or ask for
// the trump, that control); in the auction, the bid it would make; offered a double, Double
// or No. It draws only on a chance source of its own, so asking for a hint changes nothing of
// the game. Where the computer seats think ahead on another thread (the window), the card is
// thought of there from the start of the user's turn, so a hint asked for later is ready.
#pragma once
#include <future>
#include <memory>

#include "ai/SeatView.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Vec.h"

namespace eng {
class Node;
}
class GamePlayScript;
class KeyFocus;

class HintGiver : public eng::Component {
  public:
    // Wired by the scene.
    GamePlayScript* mTable = nullptr;
    KeyFocus* mFocus = nullptr;
    eng::Node* mMark = nullptr;    // a world node lit over the hinted card or bid
    eng::Node* mButton = nullptr;  // shown only while there is something to hint

    void update() override;
    // Lights the strong level's choice; false when the user has nothing to decide now.
    bool giveHint();
    // The user has a bid or a card to choose now.
    bool canHint() const;
    // What was hinted last (a card object or a bid button's node), while it is lit.
    eng::Node* hinted() const;

  private:
    // The hinted card or bid can still be chosen.
    bool hintOpen() const;
    eng::Node* cardHint();
    // Starts thinking of the card for the user's turn now, once per turn.
    void thinkAhead();
    rules::Card strongCard(const ai::SeatView& view);
    eng::Node* bidHint();
    eng::Node* doubleHint();
    eng::Node* turnChoiceHint();
    eng::Node* markButton(eng::Button* button);
    void mark(const eng::Rect& box, int depth);  // lights the box (world units)
    eng::Node* mHinted = nullptr;
    std::weak_ptr<void> mHintedLife;
    std::shared_future<rules::Card> mThought;
    ai::SeatView mThoughtView;  // what mThought decides from
    std::uint32_t mThoughtTurn = 0;
};
