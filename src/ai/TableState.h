// The whole state of a hand at the table, every hand included, and the one place a seat's
// view is cut from it: the view keeps that seat's own hand and the public record, and the
// trump only once revealed or for the bidder who named it.
#pragma once
#include <array>
#include <optional>
#include <vector>

#include "ai/SeatView.h"

namespace ai {

struct TableState {
    std::array<std::vector<rules::Card>, rules::kSeats> hands;  // each in its seat's order
    rules::PublicRecord record;
    std::optional<rules::Suit> namedTrump;  // once the bidder has named it
};

SeatView seatViewOf(const TableState& state, int seat);
// The same cut from a state made for it: its seat's hand and the record move into the view.
SeatView seatViewOf(TableState&& state, int seat);

}  // namespace ai
