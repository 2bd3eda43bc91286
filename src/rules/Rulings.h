// What the table's rules say at each moment of a hand, for the table, the computer levels and
// the checks alike: who may bid and when the auction is over, who deals, the doubling round,
// the Pair, and the hidden trump shown by itself or on request.
#pragma once
#include <optional>
#include <span>
#include <vector>

#include "rules/CardSet.h"
#include "rules/PublicRecord.h"
#include "rules/TableRules.h"

namespace rules {

// --- the auction ---

// Whether `seat` may still bid: always in the open auction; under pass-final not once it has
// passed.
bool mayBid(const TableRules& rules, std::span<const Bid> auction, int seat);
// The open auction ends after three passes in a row, the pass-final one once three seats have
// passed; either at a bid of 28. Three passes from the start leave the dealer, who is held
// to 15.
bool auctionOver(const TableRules& rules, std::span<const Bid> auction);
// The seat that answers after `seat`: the next in play order that may still bid.
int nextToBid(const TableRules& rules, std::span<const Bid> auction, int seat);

// --- the dealer ---

// How many seats a dealer is drawn from, seats 0 up: seat 3 never deals under three-seats.
int dealerDrawSeats(const TableRules& rules);
// The dealer of the hand after one dealt by `previous` (nothing: the match's first hand), or
// nothing when this hand's dealer is drawn.
std::optional<int> dealerInTurn(const TableRules& rules, std::optional<int> previous);

// --- doubling ---

// The round after the trump is named: the bidder's opponents in play order, the one after
// the bidder first, each may double until one does; then the bidder and its partner, in that
// order, each may redouble until one does.
class DoublingRound {
  public:
    explicit DoublingRound(int bidder) : mBidder(bidder) {}
    // The seat asked now, or nothing once the round is over.
    std::optional<int> toAnswer() const;
    // What that seat is offered.
    DoubleKind offered() const {
        return mCalls.empty() ? DoubleKind::Double : DoubleKind::Redouble;
    }
    // Its answer: yes doubles (or redoubles). The round must not be over.
    void answer(bool yes);
    const std::vector<DoubleCall>& calls() const { return mCalls; }

  private:
    int mBidder;
    std::vector<DoubleCall> mCalls;
    int mDeclined = 0;  // "No" since the last call
};

// --- the Pair ---

// Whether the seat to play, holding `hand`, may declare the Pair now: the rules have it, the
// trump is shown, it holds both the King and the Queen of trumps, nobody has declared it in
// this hand, and its side has won at least one trick.
bool mayDeclarePair(const PublicRecord& record, CardSet hand);
// The bid to make after `declarer` declared the Pair: 4 less for the bidder's side, never
// below 16 (and never more than it was), 4 more for the other side, never above 28.
int bidAfterPair(int bid, int bidder, int declarer);

// --- the hidden trump ---

// Whether the seat to play, holding `hand`, may ask for the hidden trump: under on-request,
// when it cannot follow while the trump is hidden.
bool mayAskForTrump(const PublicRecord& record, CardSet hand);
// Whether the trump is shown by itself before the seat to play plays: automatically, when it
// cannot follow while the trump is hidden.
bool showsTrumpItself(const PublicRecord& record, CardSet hand);
// Whether the seat to play, holding `hand`, has just asked for the trump and must play one:
// it cannot follow and holds a trump.
bool mustPlayTrump(const PublicRecord& record, CardSet hand);
// The cards the seat to play may play: of the suit led when it holds any; a seat that has
// just asked for the trump plays a trump when it holds one.
CardSet legalPlays(const PublicRecord& record, CardSet hand);

}  // namespace rules
