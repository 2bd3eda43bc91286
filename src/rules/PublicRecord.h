// What every seat at the table has seen of one hand: the dealer, the auction, the bidder and
// the bid, whether and by whom the trump was revealed, and the tricks so far. The trump suit
// itself is here only once revealed; before that only the bidder knows it.
#pragma once
#include <array>
#include <optional>
#include <vector>

#include "rules/Card.h"
#include "rules/CardSet.h"
#include "rules/Trick.h"

namespace rules {

struct Bid {
    int seat = 0;
    int amount = 0;  // kPass for a pass
    friend bool operator==(const Bid&, const Bid&) = default;
};

struct TakenTrick {
    Trick trick;
    int winner = 0;
    friend bool operator==(const TakenTrick&, const TakenTrick&) = default;
};

struct PublicRecord {
    int dealer = 0;
    std::vector<Bid> auction;  // every answer in turn order
    bool forcedBid = false;    // nobody bid: the dealer was held to 15
    int bidder = 0;            // valid once the auction is over
    int bid = 0;
    std::optional<Suit> trump;  // the trump once revealed
    int revealedBy = -1;        // the seat that could not follow, or -1
    int revealedInTrick = -1;   // 0..7, or -1
    std::vector<TakenTrick> tricks;
    Trick current;  // the trick being played

    // Play begins: the bidder leads the first trick.
    void startPlay();
    // `seat` cannot follow: the trump is revealed before it plays.
    void reveal(Suit trumpSuit, int seat);
    // The card of the seat whose turn it is; the fourth card completes the trick, which goes
    // to its winner, who leads the next one.
    void play(Card card);

    // Whose card comes next in play.
    int toPlay() const { return current.nextSeat(); }
    bool handOver() const { return int(tricks.size()) == kTricksPerHand; }
    bool trumpRevealed() const { return trump.has_value(); }
    // Every card played so far, the current trick's included.
    CardSet played() const;
    // Card points taken by each seat so far.
    std::array<int, kSeats> pointsTaken() const;
    // Seats that have shown they hold no card of a suit (bit = suit) by not following it.
    std::array<unsigned, kSeats> knownVoids() const;

    friend bool operator==(const PublicRecord&, const PublicRecord&) = default;
};

}  // namespace rules
