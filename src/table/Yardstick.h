// The double-dummy yardstick over hand histories: for every card decision with two or more
// legal cards, what the deciding side would take from there with every hand known and all
// four seats playing perfectly, for the best card minus for the card played (the loss); and
// for every bid that was not forced, whether the bidder's side could make it with the trump
// it named. Counted for each side of the table, so a run of two levels measures both.
#pragma once
#include <array>
#include <iosfwd>
#include <string>

struct YardstickSide {
    long decisions = 0;
    long lossTotal = 0;
    std::array<long, 3> groupDecisions{};  // tricks 1-2, 3-5, 6-8
    std::array<long, 3> groupLoss{};
    std::array<long, 4> placeDecisions{};  // leading, second, third, fourth to play
    std::array<long, 4> placeLoss{};
    long bigLosses = 0;  // decisions losing 3 points or more
    long bids = 0;       // bids won that were not forced
    long bidsMakeable = 0;
    long bidsMade = 0;

    void add(const YardstickSide& other);
};

struct Yardstick {
    std::array<YardstickSide, 2> sides;  // seats 0 and 2, seats 1 and 3
    long hands = 0;

    void add(const Yardstick& other);
};

// One hand's figures from one line of a history (--history). Empty with an error for a line
// that is not a played hand.
Yardstick measureHand(const std::string& jsonLine, std::string* error);
// Reads every line of `in` on `jobs` threads. On a bad line, error names it.
Yardstick measureHistory(std::istream& in, int jobs, std::string* error);
// "side 0,2: decisions N, loss per decision X (tricks 1-2 X, 3-5 X, 6-8 X), losing 3 or more
// P%, bids N, makeable P%, made P%", one line per side, then for each side "side 0,2 by place
// in the trick: leading X, second X, third X, fourth X" (the loss per decision).
std::string yardstickLines(const Yardstick& y);
