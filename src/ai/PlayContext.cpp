// The play context of a seat's view.
#include "ai/PlayContext.h"

#include "ai/SeatView.h"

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
    return c;
}

}  // namespace ai
