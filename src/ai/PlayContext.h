// The facts a seat plays by, in compact form: its hand, the trick, the cards gone, the trump
// as far as this seat knows it, and the suits each seat has shown it lacks. Built from a
// seat's view, or, inside the strong level's look-ahead, from a sampled deal.
#pragma once
#include <array>
#include <optional>

#include "rules/CardSet.h"
#include "rules/Trick.h"

namespace ai {

struct PlayContext {
    int seat = 0;
    int bidder = 0;
    rules::CardSet hand;
    rules::Trick trick;
    rules::CardSet played;             // every card gone, the trick's included
    std::optional<rules::Suit> trump;  // as this seat knows it
    bool trumpRevealed = false;
    std::array<unsigned, 4> voids{};  // bit per suit a seat has shown it lacks
    bool mustTrump = false;           // it has just asked for the trump and holds one

    // The cards it may play now.
    rules::CardSet legal() const;

    // The cards this seat has not seen: in the other hands.
    rules::CardSet unseen() const { return rules::CardSet::all() - hand - played; }
    // The trump that counts in this trick as it stands.
    std::optional<rules::Suit> trumpInForce() const { return trumpRevealed ? trump : std::nullopt; }
};

struct SeatView;
PlayContext contextOf(const SeatView& view);

}  // namespace ai
