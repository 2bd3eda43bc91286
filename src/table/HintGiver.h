// A hint for the user (its button or the H key): at its turn to play, the card the strong
// level would play is lit and focused (or, when it would first declare the Pair or ask for
// the trump, that control); in the auction, the bid it would make; offered a double, Double
// or No. It draws only on a chance source of its own, so asking for a hint changes nothing of
// the game. Where the computer seats think ahead on another thread (the window), the card is
// thought of there from the start of the user's turn, so a hint asked for later is ready.
// Where the world has a CardThinker (a browser's worker), the card is asked of it when the
// hint is asked for, and lit when it comes.
#pragma once
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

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
    // The user has a card to choose now.
    bool cardToChoose() const;
    // The strong level's chance for a card hint: the same for the same turn.
    std::uint64_t cardHintSeed() const;
    eng::Node* cardHint();
    // Starts thinking of the card for the user's turn now, once per turn.
    void thinkAhead();
    rules::Card strongCard(const ai::SeatView& view);
    // Asks the world's CardThinker for the card; false when there is none or no card to choose.
    bool cardHintElsewhere();
    // Lights the card asked for elsewhere once it has come.
    void lightCardThatCame();
    // Lights `chosen` in the hand when it may be played; that card, else nothing.
    eng::Node* lightCard(rules::Card chosen);
    void target(eng::Node* chosen);  // what the hint shows and the focus goes to
    eng::Node* bidHint();
    eng::Node* doubleHint();
    eng::Node* turnChoiceHint();
    eng::Node* markButton(eng::Button* button);
    void mark(const eng::Rect& box, int depth);  // lights the box (world units)
    eng::Node* mHinted = nullptr;
    std::weak_ptr<void> mHintedLife;
    std::future<rules::Card> mCardComing;  // a card hint asked of the CardThinker
    std::uint64_t mCardComingFor = 0;      // the turn it was asked at, as its seed
    std::shared_future<rules::Card> mThought;
    ai::SeatView mThoughtView;  // what mThought decides from
    std::uint32_t mThoughtTurn = 0;
    // Thoughts of turns gone by that were not done yet: letting go of one would wait for its
    // thread and stall the frame, so each is kept until it is done.
    std::vector<std::shared_future<rules::Card>> mThoughtsGivenUp;
};
