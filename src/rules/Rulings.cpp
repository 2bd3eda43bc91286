// The rules at each moment of a hand (see Rulings.h).
#include "rules/Rulings.h"

#include <algorithm>
#include <array>

#include "rules/Auction.h"
#include "rules/FollowSuit.h"
#include "rules/Seats.h"

namespace rules {

namespace {
int highestBid(std::span<const Bid> auction) {
    int highest = 0;
    for (const Bid& b : auction) highest = std::max(highest, b.amount);
    return highest;
}

int passedSeats(std::span<const Bid> auction) {
    // One bit for each seat, so a seat's repeated passes count once: passes by seats 3, 3 and 2
    // set bits 3 and 2 and give 2.
    unsigned passed = 0;
    for (const Bid& b : auction)
        if (b.amount == kPass) passed |= 1u << b.seat;
    return std::popcount(passed);
}

// Counts back from the latest answer to the last real bid: 16, pass, pass gives 2, and an auction
// of passes alone counts them all.
int passesInARow(std::span<const Bid> auction) {
    int passes = 0;
    for (auto b = auction.rbegin(); b != auction.rend() && b->amount == kPass; ++b) ++passes;
    return passes;
}
}  // namespace

bool mayBid(const TableRules& rules, std::span<const Bid> auction, int seat) {
    if (rules.auction == AuctionRule::Open) return true;
    return std::none_of(auction.begin(), auction.end(),
                        [seat](const Bid& b) { return b.seat == seat && b.amount == kPass; });
}

bool auctionOver(const TableRules& rules, std::span<const Bid> auction) {
    if (rules.auction == AuctionRule::Open)
        return !auctionContinues(passesInARow(auction), highestBid(auction));
    // mayBid keeps a passed seat out, so the count rises by at most one with each answer and the
    // equality catches it at the limit.
    return passedSeats(auction) == kPassesToEndAuction || highestBid(auction) == kHighestBid;
}

// Tries the three other seats; when none may bid, the walk has come back round to `seat`, which is
// returned untested.
int nextToBid(const TableRules& rules, std::span<const Bid> auction, int seat) {
    int next = nextInPlayOrder(seat);
    for (int tried = 1; tried < kSeats && !mayBid(rules, auction, next); ++tried)
        next = nextInPlayOrder(next);
    return next;
}

int dealerDrawSeats(const TableRules& rules) {
    return rules.dealer == DealerRule::InTurn ? kSeats : kSeats - 1;
}

std::optional<int> dealerInTurn(const TableRules& rules, std::optional<int> previous) {
    if (rules.dealer != DealerRule::InTurn || !previous) return std::nullopt;
    return nextInPlayOrder(*previous);
}

std::optional<int> DoublingRound::toAnswer() const {
    if (mCalls.size() == 2) return std::nullopt;
    // With bidder 0 the order is 3 then 1, and after a double by either it is 0 then 2.
    const int first = mCalls.empty() ? nextInPlayOrder(mBidder) : mBidder;
    const std::array<int, 2> order{first, partnerOf(first)};
    if (mDeclined >= int(order.size())) return std::nullopt;
    return order[std::size_t(mDeclined)];
}

void DoublingRound::answer(bool yes) {
    const std::optional<int> seat = toAnswer();
    if (!seat) return;
    if (!yes) {
        ++mDeclined;
        return;
    }
    mCalls.push_back({*seat, offered()});
    // Without this reset a double by the second opponent would leave one "No" counted, and the
    // bidder would be skipped for its partner.
    mDeclined = 0;
}

bool mayDeclarePair(const PublicRecord& record, CardSet hand) {
    if (!record.rules.pair || !record.trump || record.pair || record.handOver()) return false;
    const Suit trump = *record.trump;
    if (!hand.contains(Card(trump, Strength::King)) || !hand.contains(Card(trump, Strength::Queen)))
        return false;
    const int seat = record.toPlay();
    return std::any_of(record.tricks.begin(), record.tricks.end(),
                       [seat](const TakenTrick& t) { return sameSide(t.winner, seat); });
}

int bidAfterPair(int bid, int bidder, int declarer) {
    // 18 becomes 16, as 14 is raised to the floor; the outer min keeps a forced 15 at 15 instead
    // of lifting it to 16.
    if (sameSide(bidder, declarer)) return std::min(bid, std::max(bid - 4, kLowestBid));
    return std::min(bid + 4, kHighestBid);
}

bool mayAskForTrump(const PublicRecord& record, CardSet hand) {
    return record.rules.trumpShown == TrumpShownRule::OnRequest &&
           revealsTrump(hand, record.current, record.trumpRevealed());
}

bool showsTrumpItself(const PublicRecord& record, CardSet hand) {
    return record.rules.trumpShown == TrumpShownRule::Automatic &&
           revealsTrump(hand, record.current, record.trumpRevealed());
}

bool mustPlayTrump(const PublicRecord& record, CardSet hand) {
    // The count of finished tricks is the current trick's index, so this holds only until the
    // asking seat has played its card.
    const bool justAsked = record.rules.trumpShown == TrumpShownRule::OnRequest && record.trump &&
                           record.revealedBy == record.toPlay() &&
                           record.revealedInTrick == int(record.tricks.size());
    return justAsked && legalPlays(hand, record.current).hasSuit(*record.trump);
}

CardSet legalPlays(const PublicRecord& record, CardSet hand) {
    const CardSet plays = legalPlays(hand, record.current);
    // mustPlayTrump has found a trump among these same plays, so narrowing to the suit cannot
    // leave the set empty.
    return mustPlayTrump(record, hand) ? plays.inSuit(*record.trump) : plays;
}

}  // namespace rules
