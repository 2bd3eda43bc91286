// Saving the match as it goes, and the check of a saved hand (see SavedMatch.h).
#include "table/SavedMatch.h"

#include <set>

#include "cards/Constants.h"
#include "platform/World.h"
#include "table/GamePlayScript.h"
#include "table/TableTimings.h"

namespace {

SavedMatch capture(GamePlayScript& t) {
    SavedMatch saved;
    saved.score = {t.mOurScore, t.mTheirScore};
    saved.random = t.world().random().state();
    return saved;
}

}  // namespace

void MatchSaver::onTrickTaken(GamePlayScript& t, int) {
    // After the last trick the hand is scored at once, and saved then.
    if (t.tricksTaken() >= layout::kDeckCount / 4) return;
    SavedMatch saved = capture(t);
    HandRecord hand = mHistory.currentRecord();
    hand.bidder = t.mHighestBidder;
    hand.bid = t.mCurrentBid;
    hand.seventhCard = t.mIs7thCardSelected;
    hand.trump = Constants::SUIT_TO_SPRITE_MAP.at(t.mTrumpSuit);
    saved.match = hand.match;
    saved.handsScored = hand.hand - 1;
    saved.hand = std::move(hand);
    mStore.save(saved);
    ++mSaves;
}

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

std::string savedHandProblem(const HandRecord& hand) {
    auto seatOk = [](int seat) { return seat >= 0 && seat < 4; };
    if (hand.hand < 1) return "hand number " + std::to_string(hand.hand);
    if (hand.dealer < 0 || hand.dealer > 2) return "dealer " + std::to_string(hand.dealer);
    if (!seatOk(hand.bidder)) return "bidder " + std::to_string(hand.bidder);
    if (hand.bid < 15 || hand.bid > 28) return "bid " + std::to_string(hand.bid);
    bool knownTrump = false;
    for (const auto& [suit, name] : Constants::SUIT_TO_SPRITE_MAP) knownTrump |= name == hand.trump;
    if (!knownTrump) return "trump \"" + hand.trump + "\"";
    for (const auto& [seat, bid] : hand.auction)
        if (!seatOk(seat) || (bid != 0 && (bid < 16 || bid > 28))) return "an auction entry";

    // The 32 cards, each once, named as the deck names its card objects.
    static const std::set<std::string> kCards = [] {
        std::set<std::string> names;
        for (const char* suit : {"heart", "spade", "diamond", "club"})
            for (const char* rank : {"7", "8", "9", "10", "jack", "queen", "king", "ace"})
                names.insert(std::string(suit) + "_" + rank);
        return names;
    }();
    if (hand.deck.size() != kCards.size() ||
        std::set<std::string>(hand.deck.begin(), hand.deck.end()) != kCards)
        return "a deck that is not the 32 cards once each";

    // Who holds what: each half gives deck positions 15..0 of what is left to seats 0..3.
    std::array<std::set<std::string>, 4> hands;
    for (int k = 0; k < layout::kHalfDeal; ++k) {
        hands[k % 4].insert(hand.deck[std::size_t(layout::kHalfDeal - 1 - k)]);
        hands[k % 4].insert(hand.deck[std::size_t(layout::kDeckCount - 1 - k)]);
    }
    if (hand.tricks.size() >= std::size_t(layout::kDeckCount / 4))
        return std::to_string(hand.tricks.size()) + " tricks";
    int leader = hand.bidder;
    for (const HandRecord::Trick& trick : hand.tricks) {
        if (trick.leader != leader || trick.plays.size() != 4 || !seatOk(trick.winner))
            return "a trick out of turn";
        int seat = leader;
        for (const HandRecord::Play& play : trick.plays) {
            if (play.seat != seat || hands[seat].erase(play.card) != 1)
                return "a card played that seat " + std::to_string(seat) + " did not hold";
            seat = (seat + 3) % 4;  // play order 0, 3, 2, 1
        }
        leader = trick.winner;
    }
    if (hand.revealed &&
        (hand.revealed->first < 1 || hand.revealed->first > int(hand.tricks.size()) ||
         !seatOk(hand.revealed->second)))
        return "a reveal outside the tricks played";
    return "";
}
