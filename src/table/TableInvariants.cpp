// Consistency checks of a running hand (see TableInvariants.h).
#include "table/TableInvariants.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "cards/RulesCard.h"
#include "interaction/DragDropItemEx.h"
#include "platform/Collider.h"
#include "rules/Limits.h"
#include "rules/Rulings.h"
#include "table/GamePlayScript.h"

namespace {

// Tests the table's state against the card count and the rules, giving an empty string or a
// sentence saying what is wrong. The card checks fill a Census from the places cards may lie at
// that step and ask for its verdict. The rule checks work out what was due with the rules
// functions and compare it with the public record and the table's own fields. InvariantChecker
// calls them as the table reports its steps, and carries the last dealer and the score before the
// hand from one step to a later one.
constexpr std::size_t kDeck = rules::kDeckSize;
constexpr int kAllPoints = rules::kAllPoints;

// Every card seen in the places a card can be; at most a few decks' worth. This runs after
// every card played: only the cards seen are written, and no sort.
struct Census {
    // Twice the deck, so surplus cards can still be counted and reported rather than written past
    // the array.
    static constexpr std::size_t kRoom = 64;
    std::array<eng::Node*, kRoom> cards;  // the first `count` are set
    std::size_t count = 0;
    std::string problem;

    // Keeps only the first problem met, since verdict() returns a single message. A null or
    // destroyed card is left out of `cards`, so later steps may use every stored pointer.
    void add(const CardList& list, const char* where) {
        for (eng::Node* card : list) {
            if (!card || card->isDestroyed()) {
                if (problem.empty()) problem = std::string("a dead card in ") + where;
                continue;
            }
            if (count == kRoom) {
                if (problem.empty()) problem = "more than 64 cards in play";
                return;
            }
            cards[count++] = card;
        }
    }
    // Whether a card was added twice: an open-addressed set of the card addresses, each slot
    // holding the number of its card plus one (a small table is quick to clear).
    bool anyTwice() const {
        constexpr unsigned kSlotBits = 7;  // twice the room
        // Zero means an empty slot, which is why the card's number is stored plus one; the highest
        // value is 64, well within a byte.
        std::array<std::uint8_t, std::size_t{1} << kSlotBits> slots{};
        for (std::size_t i = 0; i < count; ++i) {
            // Fibonacci hashing: the top bits of the address times 2^64 / phi spread even
            // addresses a node's size apart.
            std::size_t at = std::size_t(
                (std::uint64_t(reinterpret_cast<std::uintptr_t>(cards[i])) * 0x9E3779B97F4A7C15u) >>
                (64 - kSlotBits));
            // Linear probing, wrapping at 128 slots. At most 64 are ever filled, so an empty one
            // always ends the search.
            for (; slots[at]; at = (at + 1) % slots.size())
                if (cards[slots[at] - 1u] == cards[i]) return true;
            slots[at] = std::uint8_t(i + 1);
        }
        return false;
    }
    // The order matters: a recorded problem means the count may be incomplete, and a duplicate is
    // looked for before counting because one card held twice and another lost still add up to 32.
    std::string verdict(bool checkNames) {
        if (!problem.empty()) return problem;
        auto begin = cards.begin(), end = cards.begin() + std::ptrdiff_t(count);
        if (anyTwice()) return "a card is in two places";
        if (count != kDeck) return std::to_string(count) + " cards accounted for, not 32";
        // Only the full deck is checked by name, at deck-ready. The later checks pass false and
        // compare addresses alone, which keeps them cheap after every card.
        if (checkNames) {
            // Sorted views of the names: two alike lie side by side (and nothing is copied).
            std::array<std::string_view, kRoom> names;
            for (auto it = begin; it != end; ++it) {
                if (!findCard(*it)) return "a deck entry is no card";
                names[std::size_t(it - begin)] = (*it)->name();
            }
            const auto last = names.begin() + std::ptrdiff_t(count);
            std::sort(names.begin(), last);
            if (std::adjacent_find(names.begin(), last) != last)
                return "the deck does not hold 32 different cards";
        }
        return "";
    }
};

void addHands(Census& c, GamePlayScript& t) {
    for (int seat = 0; seat < 4; ++seat) c.add(t.player(seat).getCards(), "a hand");
}

void addWon(Census& c, GamePlayScript& t) {
    for (int seat = 0; seat < 4; ++seat) c.add(t.player(seat).trickCards(), "a trick pile");
}

// Seat 0 is the user. A card still pressed is passed over, as is one lacking either component.
std::string userHandIsTouchable(GamePlayScript& t) {
    // A card at rest in the user's hand can always be touched again.
    for (eng::Node* card : t.player(0).getCards()) {
        const auto* drag = card->getComponent<DragDropItemEx>();
        const auto* area = card->getComponent<eng::Collider>();
        if (drag && area && !drag->isPressed() && !area->enabled())
            return "a card of the user's hand lies with its touch area off";
    }
    return "";
}

}  // namespace

namespace invariants {

std::string deckReady(GamePlayScript& t) {
    Census c;
    if (!t.mCards) return "no deck list";
    c.add(*t.mCards, "the deck");
    std::string v = c.verdict(true);
    return v.empty() ? v : "at deck-ready: " + v;
}

// Deck and hands together must make 32 at both halves: 16 in the hands and 16 in the deck after
// the first, then 32 and 0 after the second.
std::string halfDealt(GamePlayScript& t, bool first) {
    const std::size_t perSeat = first ? 4 : 8;
    for (int seat = 0; seat < 4; ++seat)
        if (t.player(seat).getCards().size() != perSeat)
            return "after a half of the deal seat " + std::to_string(seat) + " holds " +
                   std::to_string(t.player(seat).getCards().size()) + " cards";
    Census c;
    c.add(*t.mCards, "the deck");
    addHands(c, t);
    std::string v = c.verdict(false);
    return v.empty() ? v : "after a half of the deal: " + v;
}

std::string cardCounted(GamePlayScript& t) {
    if (!t.mCards->empty()) return "cards left in the deck during play";
    // Each card on the table needs exactly one seat in the map, so the two sizes must match after
    // every card.
    if (t.mTrickCards.size() != t.mPlayerToCardMap.size())
        return "the trick list and the trick's seats disagree";
    Census c;
    addHands(c, t);
    c.add(t.mTrickCards, "the trick");
    addWon(c, t);
    std::string v = c.verdict(false);
    if (v.empty()) v = userHandIsTouchable(t);
    return v.empty() ? v : "during play: " + v;
}

// The trick's own list is not counted here, so its cards must already lie in the winner's pile
// when this runs; otherwise the census comes up four short.
std::string trickTaken(GamePlayScript& t) {
    Census c;
    addHands(c, t);
    addWon(c, t);
    std::string v = c.verdict(false);
    return v.empty() ? v : "after a trick: " + v;
}

// Only the won piles are counted, so a card left in a hand shows up as a missing one. The points
// are summed only once all 32 cards are found.
std::string handScored(GamePlayScript& t) {
    Census c;
    addWon(c, t);
    std::string v = c.verdict(false);
    if (!v.empty()) return "at the scoring: " + v;
    int points = 0;
    for (int seat = 0; seat < 4; ++seat) points += t.player(seat).getCurrentPoints();
    if (points != kAllPoints) return "the hand made " + std::to_string(points) + " points, not 28";
    return "";
}

std::string bidKept(GamePlayScript& t, int seat) {
    const std::vector<rules::Bid>& auction = t.record().auction;
    // The answer under test must already be the last in the auction. It is cut off so that mayBid
    // judges the seat by what came before it; an empty auction would break the size minus one.
    const std::span<const rules::Bid> before(auction.data(), auction.size() - 1);
    if (!rules::mayBid(t.tableRules(), before, seat))
        return "seat " + std::to_string(seat) + " answered in the auction after its final pass";
    return "";
}

// The seat must first be one the dealer may be drawn from under these rules. The turn is checked
// only when dealerInTurn names a seat; without a value any seat in range passes.
std::string dealerKept(GamePlayScript& t, int seat, std::optional<int> previousDealer) {
    const rules::TableRules& r = t.tableRules();
    if (seat < 0 || seat >= rules::dealerDrawSeats(r))
        return "seat " + std::to_string(seat) + " dealt";
    const std::optional<int> due = rules::dealerInTurn(r, previousDealer);
    if (due && seat != *due)
        return "seat " + std::to_string(seat) + " dealt out of turn (seat " + std::to_string(*due) +
               "'s deal)";
    return "";
}

std::string pairKept(GamePlayScript& t, int seat) {
    const rules::PublicRecord& r = t.record();
    // Worked out from the record's `bid`, which must still be the one before the Pair. The
    // record's pair and the table's mCurrentBid must both agree with the result.
    const int due = rules::bidAfterPair(r.bid, r.bidder, seat);
    if (!r.pair || r.pair->seat != seat || r.pair->bid != due || t.mCurrentBid != due)
        return "the Pair of seat " + std::to_string(seat) + " did not make the bid " +
               std::to_string(due);
    return "";
}

std::string askerTrumped(GamePlayScript& t, int seat, eng::Node* card) {
    const rules::PublicRecord& r = t.record();
    if (r.rules.trumpShown != rules::TrumpShownRule::OnRequest || !r.trump) return "";
    // The card went into the current trick, or completed the latest one.
    const int trick = int(r.tricks.size()) - (r.current.empty() ? 1 : 0);
    if (r.revealedBy != seat || r.revealedInTrick != trick) return "";
    if (rulesCard(card).suit() == *r.trump) return "";
    // The hand is read after the card was played. Since that card was no trump, any trump still
    // held was there to be played.
    if (rulesCards(t.player(seat).getCards()).hasSuit(*r.trump))
        return "seat " + std::to_string(seat) + " asked for the trump and did not play one";
    return "";
}

std::string scoreKept(GamePlayScript& t, rules::MatchScore before) {
    const rules::PublicRecord& r = t.record();
    // Partners sit two seats apart: side 0 is seats 0 and 2, side 1 is seats 1 and 3. Only the
    // points of the bidder's side are passed to scoreHand.
    const int side = rules::isOurSide(r.bidder) ? 0 : 1;
    const int taken = t.player(side).getCurrentPoints() + t.player(side + 2).getCurrentPoints();
    const rules::MatchScore due =
        rules::scoreHand(before, r.bidder, r.bidToMake(), taken, r.multiplier());
    if (due != rules::MatchScore{t.mOurScore, t.mTheirScore})
        return "the hand scored " + std::to_string(t.mOurScore) + ":" +
               std::to_string(t.mTheirScore) + ", not " + std::to_string(due.ours) + ":" +
               std::to_string(due.theirs);
    return "";
}

}  // namespace invariants

void InvariantChecker::onDeckReady(GamePlayScript& t) {
    note(invariants::deckReady(t));
    // Taken before the hand can change the score, for scoreKept to start from when the hand is
    // scored.
    mScoreBefore = {t.mOurScore, t.mTheirScore};
}

void InvariantChecker::onDealer(GamePlayScript& t, int seat) {
    note(invariants::dealerKept(t, seat, mLastDealer));
    // Stored even when the check failed, so the next deal is judged from the seat that really
    // dealt.
    mLastDealer = seat;
}

void InvariantChecker::onHandScored(GamePlayScript& t, const std::string& result) {
    // The card check goes first because only the first failure is kept: a lost card is then
    // reported rather than the wrong score it may lead to.
    note(invariants::handScored(t));
    note(invariants::scoreKept(t, mScoreBefore));
    if (!result.empty()) mLastDealer.reset();  // the next match's first dealer is drawn
}

void InvariantChecker::onMatchResumed(GamePlayScript& t, const SavedMatch& saved) {
    if (t.hasPlayers()) note(invariants::trickTaken(t));  // a hand rebuilt at a trick
    // The saved score and dealer replace those of whatever was played before, so the next scoring
    // and deal are checked against the resumed match.
    mScoreBefore = {saved.score[0], saved.score[1]};
    mLastDealer = saved.lastDealer;
}
