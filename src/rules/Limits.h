// The fixed numbers of the game, each defined once: the pack, the hand, the auction and the
// match.
#pragma once

namespace rules {

inline constexpr int kSeats = 4;
inline constexpr int kDeckSize = 32;
inline constexpr int kSuits = 4;
inline constexpr int kCardsPerSuit = 8;
inline constexpr int kHandSize = 8;       // cards per seat once both halves are dealt
inline constexpr int kHalfHand = 4;       // cards per seat in each half of the deal
inline constexpr int kTricksPerHand = 8;  // one card per seat per trick
inline constexpr int kAllPoints = 28;     // card points in the pack

inline constexpr int kForcedBid = 15;   // the dealer is held to it when nobody bids
inline constexpr int kLowestBid = 16;   // the lowest bid a seat can make
inline constexpr int kHighestBid = 28;  // a bid of 28 ends the auction at once
inline constexpr int kPassesToEndAuction = 3;
inline constexpr int kPass = 0;  // the bid value of a pass

// A match goes on while both sides' game scores stay within -kScoreLimit..+kScoreLimit.
inline constexpr int kScoreLimit = 5;

}  // namespace rules
