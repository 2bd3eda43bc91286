// A seat's view of the table.
#include "ai/TableState.h"

#include <utility>

namespace ai {

SeatView seatViewOf(const TableState& state, int seat) {
    // Only what the seat may see is copied.
    TableState seen;
    seen.hands[std::size_t(seat)] = state.hands[std::size_t(seat)];
    seen.record = state.record;
    seen.namedTrump = state.namedTrump;
    return seatViewOf(std::move(seen), seat);
}

SeatView seatViewOf(TableState&& state, int seat) {
    SeatView view;
    view.seat = seat;
    if (state.record.trumpRevealed())
        view.trump = state.record.trump;
    else if (seat == state.record.bidder && state.namedTrump)
        view.trump = state.namedTrump;
    view.hand = std::move(state.hands[std::size_t(seat)]);
    view.record = std::move(state.record);
    return view;
}

}  // namespace ai
