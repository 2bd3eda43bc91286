// The hand's score and the match result.
#pragma once
#include "rules/Limits.h"
#include "rules/Seats.h"

namespace rules {

// Game points of the bidding side for the card points it took: +2 for all 28, -1 short of
// the bid, +1 otherwise. The other side's score never changes.
constexpr int bidderGamePoints(int bidderSidePoints, int bid) {
    if (bidderSidePoints == kAllPoints) return 2;
    if (bidderSidePoints < bid) return -1;
    return 1;
}

struct MatchScore {
    int ours = 0;    // seats 0 and 2
    int theirs = 0;  // seats 1 and 3
    friend constexpr bool operator==(MatchScore, MatchScore) = default;
};

// The score after a hand bid by `bidder` for `bid`, its side having taken bidderSidePoints;
// a double multiplies the game points by 2, a redouble by 4, won or lost.
constexpr MatchScore scoreHand(MatchScore before, int bidder, int bid, int bidderSidePoints,
                               int multiplier = 1) {
    const int change = bidderGamePoints(bidderSidePoints, bid) * multiplier;
    if (isOurSide(bidder))
        before.ours += change;
    else
        before.theirs += change;
    return before;
}

enum class MatchResult { Continues, WeWon, WeLost };

// Tested in this order: we reach +6; we fall to -6 or they reach +6; they fall to -6.
constexpr MatchResult matchResult(MatchScore score) {
    if (score.ours > kScoreLimit) return MatchResult::WeWon;
    if (score.ours < -kScoreLimit || score.theirs > kScoreLimit) return MatchResult::WeLost;
    if (score.theirs < -kScoreLimit) return MatchResult::WeWon;
    return MatchResult::Continues;
}

}  // namespace rules
