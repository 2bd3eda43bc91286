// Trick bookkeeping and the winner.
#include "rules/Trick.h"

namespace rules {

int Trick::nextSeat() const {
    int seat = mLeader;
    for (int i = 0; i < mSize; ++i) seat = nextInPlayOrder(seat);
    return seat;
}

void Trick::add(Card card) {
    mPlays[std::size_t(mSize)] = {nextSeat(), card};
    ++mSize;
}

CardSet Trick::cards() const {
    CardSet set;
    for (int i = 0; i < mSize; ++i) set.insert(mPlays[std::size_t(i)].card);
    return set;
}

int winningPlay(const Trick& trick, std::optional<Suit> revealedTrump) {
    // Strength ranks cards of one suit only; a trump beats every card of another suit.
    auto beats = [&](Card challenger, Card holder) {
        if (challenger.suit() == holder.suit()) return challenger.index() > holder.index();
        return revealedTrump && challenger.suit() == *revealedTrump;
    };
    int best = 0;
    for (int i = 1; i < trick.size(); ++i)
        if (beats(trick[i].card, trick[best].card)) best = i;
    return best;
}

int trickWinner(const Trick& trick, std::optional<Suit> revealedTrump) {
    return trick[winningPlay(trick, revealedTrump)].seat;
}

}  // namespace rules
