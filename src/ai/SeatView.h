// What one seat can know at the moment it decides, and nothing else: its own hand in the
// order it holds the cards, the hand's public record, and the trump if it is revealed or if
// this seat chose it. Every level decides from this value alone, so no level can look at
// another seat's unplayed cards.
#pragma once
#include <optional>
#include <vector>

#include "rules/Card.h"
#include "rules/CardSet.h"
#include "rules/FollowSuit.h"
#include "rules/PublicRecord.h"
#include "rules/Rulings.h"

namespace ai {

struct SeatView {
    int seat = 0;
    std::vector<rules::Card> hand;  // in the seat's own order (a computer seat: as dealt)
    rules::PublicRecord record;
    std::optional<rules::Suit> trump;  // revealed, or chosen by this seat as the bidder

    rules::CardSet handSet() const;
    // The highest bid so far in the auction (0 if none).
    int highestBid() const;
    // The seat holding the highest bid so far, or -1.
    int highestBidder() const;
    // The cards this seat may play now.
    rules::CardSet legal() const { return rules::legalPlays(record, handSet()); }

    friend bool operator==(const SeatView&, const SeatView&) = default;
};

}  // namespace ai
