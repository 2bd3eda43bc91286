// The deal order.
#include "rules/Deal.h"

namespace rules {

// Deals the deck in two halves of sixteen cards, each read backwards.
DealtHands dealHands(const Deck& deck) {
    constexpr int kHalfDeal = kSeats * kHalfHand;
    DealtHands hands{};
    for (int half = 0; half < 2; ++half)
        for (int step = 0; step < kHalfDeal; ++step) {
            const int seat = step % kSeats;
            const int slot = half * kHalfHand + step / kSeats;
            // Half 1, step 5: seat 1, slot 4 + 1 = 5, deck entry 16 + 15 - 5 = 26.
            hands[std::size_t(seat)][std::size_t(slot)] =
                deck[std::size_t(half * kHalfDeal + kHalfDeal - 1 - step)];
        }
    return hands;
}

}  // namespace rules
