// What every seat at the table has seen of one hand: the rules it is played under, the dealer,
// the auction, the bidder and the bid, the doubles, whether and by whom the trump was
// revealed, the Pair, and the tricks so far. The trump suit
// itself is here only once revealed; before that only the bidder knows it.
#pragma once
#include <array>
#include <optional>
#include <vector>

#include "rules/Card.h"
#include "rules/CardSet.h"
#include "rules/TableRules.h"
#include "rules/Trick.h"

namespace rules {

struct Bid {
    int seat = 0;
    int amount = 0;  // kPass for a pass
    friend bool operator==(const Bid&, const Bid&) = default;
};

enum class DoubleKind { Double, Redouble };

// A double by an opponent of the bidder, or the redouble by the bidder's side.
struct DoubleCall {
    int seat = 0;
    DoubleKind kind = DoubleKind::Double;
    friend bool operator==(const DoubleCall&, const DoubleCall&) = default;
};

// The King and Queen of trumps declared by `seat` at its turn in trick `trick` (0..7): the
// bid to make became `bid`.
struct PairDeclared {
    int seat = 0;
    int trick = 0;
    int bid = 0;
    friend bool operator==(const PairDeclared&, const PairDeclared&) = default;
};

struct TakenTrick {
    Trick trick;
    int winner = 0;
    friend bool operator==(const TakenTrick&, const TakenTrick&) = default;
};

struct PublicRecord {
    TableRules rules;  // the match's
    int dealer = 0;
    std::vector<Bid> auction;         // every answer in turn order
    bool forcedBid = false;           // nobody bid: the dealer was held to 15
    int bidder = 0;                   // valid once the auction is over
    int bid = 0;                      // as the auction ended (a Pair changes bidToMake)
    std::vector<DoubleCall> doubles;  // the double and the redouble, if any, in turn
    std::optional<Suit> trump;        // the trump once revealed
    int revealedBy = -1;              // the seat that could not follow, or -1
    int revealedInTrick = -1;         // 0..7, or -1
    std::optional<PairDeclared> pair;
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
    // The bid the bidder's side must make: the auction's, or the one after a Pair.
    int bidToMake() const { return pair ? pair->bid : bid; }
    // The hand's game points are multiplied by this: 1, 2 after a double, 4 after a redouble.
    int multiplier() const { return 1 << int(doubles.size()); }
    // Every card played so far, the current trick's included.
    CardSet played() const;
    // Card points taken by each seat so far.
    std::array<int, kSeats> pointsTaken() const;
    // Seats that have shown they hold no card of a suit (bit = suit) by not following it.
    std::array<unsigned, kSeats> knownVoids() const;

    friend bool operator==(const PublicRecord&, const PublicRecord&) = default;
};

}  // namespace rules
