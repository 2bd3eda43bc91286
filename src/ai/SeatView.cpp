// The seat's view.
#include "ai/SeatView.h"

namespace ai {

// Derives the hand as a set and the leading bid from the stored view, afresh on each call.
rules::CardSet SeatView::handSet() const {
    rules::CardSet set;
    for (rules::Card card : hand) set.insert(card);
    return set;
}

int SeatView::highestBid() const {
    int best = 0;
    for (const rules::Bid& b : record.auction)
        if (b.amount > best) best = b.amount;
    return best;
}

int SeatView::highestBidder() const {
    int best = 0, who = -1;
    // Strictly more, so the earlier of two equal amounts stays: 17 by seat 1, then 17 by seat 2,
    // gives 1.
    for (const rules::Bid& b : record.auction)
        if (b.amount > best) {
            best = b.amount;
            who = b.seat;
        }
    return who;
}

}  // namespace ai
