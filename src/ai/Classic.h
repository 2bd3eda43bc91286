// The classic computer seat, exactly as the game has always played: a bid from the Jacks,
// Nines and Aces it holds (random within a range), its longest suit as trump, and a card by
// hand order (the first card of the suit led; when leading, the strongest of the first run of
// one suit; when it cannot follow, the last card of its sorted hand).
#pragma once
#include <optional>
#include <span>

#include "ai/RandomSource.h"
#include "rules/Card.h"

namespace ai::classic {

// A bid above highestBid, or 0 for a pass. Draws once from `random` when the hand holds two
// Jacks or more, or exactly one Nine.
int bid(std::span<const rules::Card> hand, int highestBid, RandomSource& random);
// The longest suit; a tie goes to more card points, then the stronger top card, then the
// earlier suit in the order Heart, Spade, Diamond, Club.
rules::Suit trump(std::span<const rules::Card> hand);
// The card played from `hand` (in hand order) on a trick led with `led` (nothing: leading),
// or nothing when the seat cannot follow while the trump is hidden or leads with no cards.
std::optional<rules::Card> card(std::span<const rules::Card> hand, std::optional<rules::Card> led,
                                bool trumpRevealed);

}  // namespace ai::classic
