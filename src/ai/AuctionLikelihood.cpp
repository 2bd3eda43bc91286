// The likelihood of the auction's answers (see AuctionLikelihood.h).
#include "ai/AuctionLikelihood.h"

#include <vector>

#include "ai/Good.h"
#include "rules/Seats.h"

namespace ai {
namespace {

// The chance that a seat answers as the good level would, bid or pass: a seat of another
// level, or a person, weighs its cards differently now and then.
constexpr double kAnswersAsModelled = 0.8;

}  // namespace

double auctionLikelihood(const SeatView& view,
                         const std::array<rules::CardSet, rules::kSeats>& firstFours) {
    double likelihood = 1;
    int highest = 0, holder = -1;
    for (const rules::Bid& b : view.record.auction) {
        if (!rules::sameSide(b.seat, view.seat)) {
            const rules::CardSet four = firstFours[std::size_t(b.seat)];
            const std::vector<rules::Card> cards(four.begin(), four.end());
            const bool modelBids = good::bid(cards, b.seat, highest, holder) != rules::kPass;
            const bool bids = b.amount != rules::kPass;
            likelihood *= modelBids == bids ? kAnswersAsModelled : 1 - kAnswersAsModelled;
        }
        if (b.amount > highest) {
            highest = b.amount;
            holder = b.seat;
        }
    }
    return likelihood;
}

}  // namespace ai
