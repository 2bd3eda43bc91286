// The public record of a hand.
#include "rules/PublicRecord.h"

namespace rules {

// Moves each full trick from current to tricks and lets its winner lead the next; the queries are
// recomputed from these on each call. The bidder must be set before play starts, since that seat
// leads.
void PublicRecord::startPlay() {
    tricks.clear();
    current = Trick(bidder);
}

// Must run before the seat's card is played: the count of finished tricks is then the index of the
// current one.
void PublicRecord::reveal(Suit trumpSuit, int seat) {
    trump = trumpSuit;
    revealedBy = seat;
    revealedInTrick = int(tricks.size());
}

void PublicRecord::play(Card card) {
    current.add(card);
    if (!current.complete()) return;
    // While trump is empty, no card beats another suit's, so the strongest card of the suit led
    // wins.
    const int winner = trickWinner(current, trump);
    tricks.push_back({current, winner});
    current = Trick(winner);
}

CardSet PublicRecord::played() const {
    CardSet set = current.cards();
    for (const TakenTrick& t : tricks) set |= t.trick.cards();
    return set;
}

std::array<int, kSeats> PublicRecord::pointsTaken() const {
    std::array<int, kSeats> points{};
    for (const TakenTrick& t : tricks) points[std::size_t(t.winner)] += t.trick.cards().points();
    return points;
}

std::array<unsigned, kSeats> PublicRecord::knownVoids() const {
    std::array<unsigned, kSeats> voids{};
    auto scan = [&](const Trick& trick) {
        for (int i = 1; i < trick.size(); ++i)
            if (trick[i].card.suit() != trick.ledSuit())
                voids[std::size_t(trick[i].seat)] |= 1u << int(trick.ledSuit());
    };
    for (const TakenTrick& t : tricks) scan(t.trick);
    scan(current);
    return voids;
}

}  // namespace rules
