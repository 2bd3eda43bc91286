// The auction's rules: which bids a seat may make and when the auction is over.
#pragma once
#include "rules/Limits.h"

namespace rules {

// A pass, or a bid from 16 to 28 above the highest so far.
constexpr bool isAllowedBid(int amount, int highestBid) {
    return amount == kPass ||
           (amount > highestBid && amount >= kLowestBid && amount <= kHighestBid);
}

// The auction goes on until three passes follow in a row (after a bid, or from the start,
// when the turn is then back at the dealer) or somebody bids 28.
constexpr bool auctionContinues(int passesInARow, int highestBid) {
    return passesInARow != kPassesToEndAuction && highestBid != kHighestBid;
}

}  // namespace rules
