// Saving the match as it goes, and the check of a saved hand (see SavedMatch.h).
#include "table/SavedMatch.h"

#include "ai/Level.h"
#include "cards/Constants.h"
#include "platform/World.h"
#include "rules/Auction.h"
#include "rules/Deal.h"
#include "rules/FollowSuit.h"
#include "rules/Limits.h"
#include "rules/Rulings.h"
#include "rules/Seats.h"
#include "table/GamePlayScript.h"

namespace {

// Saves the match after each trick but the last and after each scored hand, and checks a saved
// hand by playing it through again. Both saving handlers start from capture, which reads the state
// of the match from the table; the trick handler adds the hand under way from the history.
// replaySavedHand deals the saved deck, then takes the auction, the doubles and the tricks through
// the rules in that order, building a PublicRecord as it goes. The first entry that does not fit
// ends it with a reason.
SavedMatch capture(GamePlayScript& t) {
    SavedMatch saved;
    saved.score = {t.mOurScore, t.mTheirScore};
    saved.random = t.world().random().state();
    for (int seat = 0; seat < 4; ++seat) saved.levels[seat] = ai::levelName(t.levelOf(seat));
    saved.rules = t.tableRules();
    // Kept only where the deal goes in turn, since there the next dealer follows from the last
    // one.
    if (t.tableRules().dealer == rules::DealerRule::InTurn) saved.lastDealer = t.record().dealer;
    return saved;
}

}  // namespace

void MatchSaver::onTrickTaken(GamePlayScript& t, int) {
    // After the last trick the hand is scored at once, and saved then.
    if (t.tricksTaken() >= rules::kTricksPerHand) return;
    SavedMatch saved = capture(t);
    HandRecord hand = mHistory.currentRecord();
    hand.bidder = t.mHighestBidder;
    // This has to be the bid the auction gave, not one changed by a Pair: replaySavedHand compares
    // it with the auction and works out the bid after a Pair from it.
    hand.bid = t.record().bid;
    hand.seventhCard = t.mIs7thCardSelected;
    hand.trump = Constants::SUIT_TO_SPRITE_MAP.at(t.mTrumpSuit);
    saved.match = hand.match;
    // The hand under way is not scored yet: during hand 3 the count is 2. After scoring,
    // onHandScored stores the number of the hand itself, 3.
    saved.handsScored = hand.hand - 1;
    saved.hand = std::move(hand);
    mStore.save(saved);
    ++mSaves;
}

// A non-empty result means the match is over, so the save is removed and there is nothing to take
// up. Otherwise the match is saved without a hand, which stands for a point between two deals.
void MatchSaver::onHandScored(GamePlayScript& t, const std::string& result) {
    if (!result.empty()) {
        mStore.remove();
        return;
    }
    SavedMatch saved = capture(t);
    saved.match = mHistory.lastRecord().match;
    saved.handsScored = mHistory.lastRecord().hand;
    mStore.save(saved);
    ++mSaves;
}

// `problem` may be null; it is written only when the hand is refused.
std::optional<rules::PublicRecord> replaySavedHand(const HandRecord& hand, std::string* problem) {
    auto refuse = [&](const std::string& what) {
        if (problem) *problem = what;
        return std::nullopt;
    };
    auto seatOk = [](int seat) { return seat >= 0 && seat < rules::kSeats; };
    if (hand.hand < 1) return refuse("hand number " + std::to_string(hand.hand));
    // Seat 3 never deals under the original rules.
    if (hand.dealer < 0 || hand.dealer >= rules::dealerDrawSeats(hand.rules))
        return refuse("dealer " + std::to_string(hand.dealer));
    if (!seatOk(hand.bidder)) return refuse("bidder " + std::to_string(hand.bidder));
    if (hand.bid < rules::kForcedBid || hand.bid > rules::kHighestBid)
        return refuse("bid " + std::to_string(hand.bid));
    // Stays empty when the saved name matches no suit, which is refused below.
    std::optional<rules::Suit> trump;
    for (rules::Suit suit : rules::kAllSuits)
        if (rules::suitName(suit) == hand.trump) trump = suit;
    if (!trump) return refuse("trump \"" + hand.trump + "\"");

    if (hand.deck.size() != std::size_t(rules::kDeckSize))
        return refuse(std::to_string(hand.deck.size()) + " cards in the deck");
    rules::Deck deck;
    // A set keeps a repeated card once, so a size short of the full deck reveals a duplicate.
    rules::CardSet seen;
    for (std::size_t i = 0; i < deck.size(); ++i) {
        const std::optional<rules::Card> card = rules::cardFromName(hand.deck[i]);
        if (!card) return refuse("no card \"" + hand.deck[i] + "\" in the deck");
        deck[i] = *card;
        seen.insert(*card);
    }
    if (seen.size() != rules::kDeckSize) return refuse("a card twice in the deck");
    const rules::DealtHands dealt = rules::dealHands(deck);
    // Index 6 is the seventh card dealt to seat 0; a trump chosen by that card must have its suit.
    if (hand.seventhCard && dealt[0][6].suit() != *trump)
        return refuse("a seventh-card trump that is not the seventh card's suit");

    rules::PublicRecord record;
    record.rules = hand.rules;
    record.dealer = hand.dealer;
    // The auction again under the hand's rules, turn by turn from the seat after the dealer,
    // to its end.
    int turn = rules::nextInPlayOrder(hand.dealer), highest = 0, highestSeat = -1;
    // A highest bid of 0 means that nobody has bid yet. Each entry is added to the record before
    // the next turn is asked for, because nextToBid works from the auction so far.
    for (const auto& [seat, bid] : hand.auction) {
        if (rules::auctionOver(hand.rules, record.auction))
            return refuse("a bid after the auction was over");
        if (seat != turn || !rules::isAllowedBid(bid, highest))
            return refuse("an auction entry of seat " + std::to_string(seat));
        if (bid != rules::kPass) {
            highest = bid;
            highestSeat = seat;
        }
        record.auction.push_back({seat, bid});
        turn = rules::nextToBid(hand.rules, record.auction, seat);
    }
    if (!rules::auctionOver(hand.rules, record.auction))
        return refuse("an auction that was not over");
    // Nobody bid: the turn is back at the dealer, who is held to the forced bid.
    const bool forced = highest == 0;
    // The saved outcome must be the one the auction gives. If seat 2 made the highest bid, only
    // bidder 2 with that bid and no forced mark passes; if all passed, only the seat now at turn
    // with the forced bid does.
    if (forced != hand.forced || hand.bidder != (forced ? turn : highestSeat) ||
        hand.bid != (forced ? rules::kForcedBid : highest))
        return refuse("bidder " + std::to_string(hand.bidder) + " and bid " +
                      std::to_string(hand.bid) + " that the auction did not give");
    record.forcedBid = hand.forced;
    record.bidder = hand.bidder;
    record.bid = hand.bid;
    if (!hand.doubles.empty() && !hand.rules.doubling) return refuse("a double without doubling");
    rules::DoublingRound round(hand.bidder);
    // Only the doubles made are listed, not the refusals, so the seats asked before the caller are
    // answered No for them. If the round ends before it reaches the caller, the double is refused.
    for (const rules::DoubleCall& call : hand.doubles) {
        while (round.toAnswer() && *round.toAnswer() != call.seat) round.answer(false);
        if (!round.toAnswer() || round.offered() != call.kind)
            return refuse("a double out of turn by seat " + std::to_string(call.seat));
        round.answer(true);
    }
    record.doubles = hand.doubles;
    record.startPlay();

    // A hand with all its tricks is not saved by onTrickTaken, so a complete one cannot be taken
    // up.
    if (hand.tricks.size() >= std::size_t(rules::kTricksPerHand))
        return refuse(std::to_string(hand.tricks.size()) + " tricks: the hand was over");
    // The cards each seat still has; they shrink as the tricks are replayed, so a card played
    // twice is found missing the second time.
    std::array<rules::CardSet, rules::kSeats> held;
    for (int seat = 0; seat < rules::kSeats; ++seat)
        for (rules::Card card : dealt[std::size_t(seat)]) held[std::size_t(seat)].insert(card);
    for (std::size_t i = 0; i < hand.tricks.size(); ++i) {
        const HandRecord::Trick& trick = hand.tricks[i];
        if (trick.leader != record.current.leader() || trick.plays.size() != 4)
            return refuse("trick " + std::to_string(i + 1) + " out of turn");
        for (const HandRecord::Play& play : trick.plays) {
            const std::optional<rules::Card> card = rules::cardFromName(play.card);
            // Bound to the seat to play before record.play moves the turn on.
            rules::CardSet& hold = held[std::size_t(record.toPlay())];
            if (play.seat != record.toPlay() || !card || !hold.contains(*card))
                return refuse("a card in trick " + std::to_string(i + 1) + " that seat " +
                              std::to_string(play.seat) + " did not hold");
            // The reveal counts tricks from 1 and the Pair from 0: in the third trick, i is 2, the
            // reveal says 3 and the Pair says 2. The reveal is entered before the card is checked,
            // because the legal plays depend on it.
            if (hand.revealed && hand.revealed->first == int(i) + 1 &&
                hand.revealed->second == play.seat) {
                if (!rules::revealsTrump(hold, record.current, record.trumpRevealed()))
                    return refuse("a reveal by a seat that could follow");
                record.reveal(*trump, play.seat);
            }
            // Comes after the reveal, so that mayDeclarePair sees a trump shown at this same turn.
            if (hand.pair && hand.pair->trick == int(i) && hand.pair->seat == play.seat) {
                if (!rules::mayDeclarePair(record, hold) ||
                    hand.pair->bid != rules::bidAfterPair(hand.bid, hand.bidder, play.seat))
                    return refuse("a Pair the rules do not allow");
                record.pair = hand.pair;
            }
            // Following suit is tested apart from the fuller test on the record below, so that
            // each refusal names its own reason.
            if (!rules::legalPlays(hold, record.current).contains(*card))
                return refuse("a card in trick " + std::to_string(i + 1) +
                              " that does not follow suit");
            if (!rules::legalPlays(record, hold).contains(*card))
                return refuse("a card in trick " + std::to_string(i + 1) +
                              " that is no trump after asking for it");
            hold.erase(*card);
            record.play(*card);
        }
        // Four plays have completed the trick, so the record now holds the winner it worked out
        // itself.
        if (record.tricks.back().winner != trick.winner)
            return refuse("trick " + std::to_string(i + 1) + " given to the wrong seat");
    }
    // A reveal or Pair placed at a turn that was never replayed, such as trick 6 of a hand with 3
    // tricks, meets no check in the loop and is caught here.
    if (hand.revealed && !record.trumpRevealed())
        return refuse("a reveal outside the tricks played");
    if (hand.pair && !record.pair) return refuse("a Pair outside the tricks played");
    return record;
}
