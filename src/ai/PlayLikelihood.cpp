// The likelihood of the plays seen (see PlayLikelihood.h).
#include "ai/PlayLikelihood.h"

#include "ai/Good.h"
#include "ai/PlayContext.h"
#include "rules/FollowSuit.h"

namespace ai {
namespace {

// The chance that a seat plays the good level's card when it has a choice: a seat is no
// machine, but mostly plays the card that makes sense.
constexpr double kPlaysAsModelled = 0.6;

}  // namespace

double playLikelihood(const SeatView& view, const SampledDeal& deal) {
    const rules::PublicRecord& record = view.record;
    // Every hand as it was when play began: what it holds now and what it has played.
    std::array<rules::CardSet, rules::kSeats> hands = deal.hands;
    auto collect = [&](const rules::Trick& t) {
        for (int i = 0; i < t.size(); ++i) hands[std::size_t(t[i].seat)].insert(t[i].card);
    };
    for (const rules::TakenTrick& t : record.tricks) collect(t.trick);
    collect(record.current);

    double likelihood = 1;
    rules::CardSet played;
    std::array<unsigned, rules::kSeats> voids{};
    auto replay = [&](const rules::Trick& whole, int trickIndex) {
        rules::Trick trick(whole.leader());
        for (int i = 0; i < whole.size(); ++i) {
            const int seat = whole[i].seat;
            const rules::Card card = whole[i].card;
            const rules::CardSet hand = hands[std::size_t(seat)];
            const bool revealed =
                record.revealedInTrick >= 0 && (trickIndex > record.revealedInTrick ||
                                                (trickIndex == record.revealedInTrick && i >= [&] {
                                                    for (int k = 0; k < whole.size(); ++k)
                                                        if (whole[k].seat == record.revealedBy)
                                                            return k;
                                                    return whole.size();
                                                }()));
            const rules::CardSet legal = rules::legalPlays(hand, trick);
            if (seat != view.seat && legal.size() > 1) {
                PlayContext c;
                c.seat = seat;
                c.bidder = record.bidder;
                c.hand = hand;
                c.trick = trick;
                c.played = played | trick.cards();
                c.trumpRevealed = revealed;
                if (revealed || seat == record.bidder) c.trump = deal.trump;
                c.voids = voids;
                likelihood *= good::card(c) == card
                                  ? kPlaysAsModelled
                                  : (1 - kPlaysAsModelled) / double(legal.size() - 1);
            }
            if (!trick.empty() && card.suit() != trick.ledSuit())
                voids[std::size_t(seat)] |= 1u << int(trick.ledSuit());
            hands[std::size_t(seat)].erase(card);
            trick.add(card);
        }
        played |= trick.cards();
    };
    for (std::size_t t = 0; t < record.tricks.size(); ++t) replay(record.tricks[t].trick, int(t));
    replay(record.current, int(record.tricks.size()));
    return likelihood;
}

}  // namespace ai
