// Seats 0..3: seat 0 is the user, seats 0 and 2 are partners (our side) against 1 and 3.
// Bidding and tricks go round in play order 0 -> 3 -> 2 -> 1 -> 0; the deal goes 0, 1, 2, 3.
#pragma once

namespace rules {

enum class Side { Ours = 0, Theirs = 1 };

constexpr int nextInPlayOrder(int seat) {
    return (seat + 3) % 4;
}
constexpr int partnerOf(int seat) {
    return seat ^ 2;
}
constexpr Side sideOf(int seat) {
    return (seat & 1) == 0 ? Side::Ours : Side::Theirs;
}
constexpr bool isOurSide(int seat) {
    return sideOf(seat) == Side::Ours;
}
constexpr bool sameSide(int a, int b) {
    return sideOf(a) == sideOf(b);
}

}  // namespace rules
