// The play context of a seat's view.
#include "ai/PlayContext.h"

#include "ai/SeatView.h"
#include "rules/FollowSuit.h"
#include "rules/Rulings.h"

namespace ai {

PlayContext contextOf(const SeatView& view) {
    PlayContext c;
    c.seat = view.seat;
    c.bidder = view.record.bidder;
    c.hand = view.handSet();
    c.trick = view.record.current;
    c.played = view.record.played();
    c.trump = view.trump;
    c.trumpRevealed = view.record.trumpRevealed();
    c.voids = view.record.knownVoids();
    // Reads c.hand, so the hand must be filled in first.
    c.mustTrump = rules::mustPlayTrump(view.record, c.hand);
    return c;
}

// The narrowing to trumps needs both the duty and a known trump. It would leave no card if `plays`
// held no trump, so mustTrump may only be set when one is held.
rules::CardSet PlayContext::legal() const {
    const rules::CardSet plays = rules::legalPlays(hand, trick);
    return mustTrump && trump ? plays.inSuit(*trump) : plays;
}

}  // namespace ai
