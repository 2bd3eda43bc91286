// A seat's view of the table.
#include "ai/TableState.h"

namespace ai {

SeatView seatViewOf(const TableState& state, int seat) {
    SeatView view;
    view.seat = seat;
    view.hand = state.hands[std::size_t(seat)];
    view.record = state.record;
    if (state.record.trumpRevealed())
        view.trump = state.record.trump;
    else if (seat == state.record.bidder && state.namedTrump)
        view.trump = state.namedTrump;
    return view;
}

}  // namespace ai
