// One trick: up to four cards in playing order, the leader's first, and who wins it.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "rules/Card.h"
#include "rules/CardSet.h"
#include "rules/Seats.h"

namespace rules {

struct Play {
    int seat = 0;
    Card card;
    friend bool operator==(const Play&, const Play&) = default;
};

class Trick {
  public:
    Trick() = default;
    explicit Trick(int leader) : mLeader(std::int8_t(leader)) {}

    int leader() const { return mLeader; }
    int size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    bool complete() const { return mSize == kSeats; }
    const Play& operator[](int i) const { return mPlays[std::size_t(i)]; }
    // The suit led; the trick must not be empty.
    Suit ledSuit() const { return mPlays[0].card.suit(); }
    // The seat whose card comes next (the trick must not be complete).
    int nextSeat() const;
    // Adds the next seat's card; the trick must not be complete.
    void add(Card card);
    CardSet cards() const;

    friend bool operator==(const Trick&, const Trick&) = default;

  private:
    std::array<Play, kSeats> mPlays{};
    std::int8_t mLeader = 0;
    std::int8_t mSize = 0;
};

// Which play (0..size-1) holds the trick so far: the highest trump when the trump is revealed
// and one lies in the trick (a card of the trump suit played before the reveal counts too),
// otherwise the highest card of the suit led. The trick must not be empty.
int winningPlay(const Trick& trick, std::optional<Suit> revealedTrump);
// The seat that takes the trick (or holds it so far).
int trickWinner(const Trick& trick, std::optional<Suit> revealedTrump);

}  // namespace rules
