// The follow-suit rule: a seat holding the suit led must play that suit; a seat without it
// may play any card and is never made to trump.
#pragma once
#include <optional>

#include "rules/CardSet.h"
#include "rules/Trick.h"

namespace rules {

// The cards of `hand` that may be played on a trick led in `ledSuit` (nothing: the seat leads,
// and every card may be played).
constexpr CardSet legalPlays(CardSet hand, std::optional<Suit> ledSuit) {
    if (!ledSuit) return hand;
    const CardSet led = hand.inSuit(*ledSuit);
    return led.empty() ? hand : led;
}
inline CardSet legalPlays(CardSet hand, const Trick& trick) {
    return legalPlays(hand, trick.empty() ? std::nullopt : std::optional(trick.ledSuit()));
}

// Whether the seat holding `hand` cannot follow `ledSuit` while the trump is still hidden:
// the trump is then revealed for everybody before that seat plays.
constexpr bool revealsTrump(CardSet hand, std::optional<Suit> ledSuit, bool trumpRevealed) {
    return !trumpRevealed && ledSuit && !hand.hasSuit(*ledSuit);
}
inline bool revealsTrump(CardSet hand, const Trick& trick, bool trumpRevealed) {
    return revealsTrump(hand, trick.empty() ? std::nullopt : std::optional(trick.ledSuit()),
                        trumpRevealed);
}

}  // namespace rules
