// The steps some table rules add to a hand: the doubling round after the trump is named, the
// Pair declared at a seat's turn, and the hidden trump shown when a seat asks for it.
#include <string>

#include "ai/Level.h"
#include "cards/RulesCard.h"
#include "table/GamePlayScript.h"
#include "table/RuleControls.h"
#include "table/TableObserver.h"
#include "table/TableTimings.h"

namespace {
// The result is appended straight to a seat name, so the yes forms start with a space and the no
// forms with a colon: "Riru doubled", but "Riru: no double".
std::string doubleText(rules::DoubleKind kind, bool yes) {
    if (kind == rules::DoubleKind::Double) return yes ? " doubled" : ": no double";
    return yes ? " redoubled" : ": no redouble";
}
}  // namespace

std::string GamePlayScript::seatName(int seat) const {
    return mPlayers[seat]->mName;
}

// Reads mCurrentBid and the multiplier in mRecord at the moment of the call, so callers update
// both first. A bid of 18 by Riru reads "Riru (18)", and "Riru (18) x2" once the multiplier is 2.
std::string GamePlayScript::bidWinnerText() const {
    std::string text = mPlayers[mHighestBidder]->mName + " (" + std::to_string(mCurrentBid) + ")";
    if (mRecord.multiplier() > 1) text += " x" + std::to_string(mRecord.multiplier());
    return text;
}

// Stands between naming the trump and the second half of the deal, and both paths end in
// dealCards(), which deals that half because mIsFirstDeal is already false. With doubling on,
// askNextDouble() and onDoubleAnswer() call each other in turn until no seat is left to answer.
void GamePlayScript::startDoubling() {
    if (!tableRules().doubling) {
        startSequence(dealCards());
        return;
    }
    mDoubling.emplace(mHighestBidder);
    invoke(&GamePlayScript::askNextDouble, paced(timing::kBidTurn));
}

// A computer seat answers within this call. For the user it only puts the question and returns
// with nothing scheduled, so the round stands still until onDoubleByPlayer() passes an answer on.
void GamePlayScript::askNextDouble() {
    const std::optional<int> seat = mDoubling ? mDoubling->toAnswer() : std::nullopt;
    if (!seat) {
        mDoubling.reset();
        startSequence(dealCards());
        return;
    }
    if (*seat == Constants::PLAYER_USER) {
        const bool doubling = mDoubling->offered() == rules::DoubleKind::Double;
        // The redouble question names the seat of the first recorded call, so mRecord.doubles must
        // be filled by then; onDoubleAnswer() copies the calls there after each answer.
        const std::string question =
            doubling
                ? seatName(mHighestBidder) + " bid " + std::to_string(mCurrentBid) + ". Double?"
                : seatName(mRecord.doubles.front().seat) + " doubled. Redouble?";
        if (mRuleControls) mRuleControls->showDouble(mDoubling->offered(), question);
        return;
    }
    onDoubleAnswer(ai::chooseDouble(levelOf(*seat), seatView(*seat)));
}

// A seat must be due to answer, as toAnswer() is dereferenced unchecked; both callers test it
// first. Seat and kind are read before answer(), because they describe the question still open and
// the notification needs them afterwards.
void GamePlayScript::onDoubleAnswer(bool yes) {
    const int seat = *mDoubling->toAnswer();
    const rules::DoubleKind kind = mDoubling->offered();
    mDoubling->answer(yes);
    // Copied before the label is rebuilt, since bidWinnerText() takes its multiplier from mRecord.
    mRecord.doubles = mDoubling->calls();
    showNotification(seatName(seat) + doubleText(kind, yes));
    if (yes) {
        if (mBidWinnerLabel) mBidWinnerLabel->setText(bidWinnerText());
        if (mObserver) mObserver->onDoubled(*this, seat);
    }
    invoke(&GamePlayScript::askNextDouble, paced(timing::kBidTurn));
}

void GamePlayScript::onDoubleByPlayer(bool yes) {
    // An empty optional also compares unequal to the seat, so a tap is dropped when nobody is due
    // as well as when another seat is.
    if (!mDoubling || mDoubling->toAnswer() != Constants::PLAYER_USER) return;
    playSound(0);
    if (mRuleControls) mRuleControls->hideDouble();
    onDoubleAnswer(yes);
}

void GamePlayScript::declarePair(int seat) {
    const int before = mCurrentBid;
    // Worked out from the bid as recorded, not from mCurrentBid, which this line overwrites; the
    // old value is kept only for the notification.
    mCurrentBid = rules::bidAfterPair(mRecord.bid, mHighestBidder, seat);
    // The number of completed tricks marks when the Pair was declared: 2 means during the third
    // trick.
    mRecord.pair = rules::PairDeclared{seat, int(mRecord.tricks.size()), mCurrentBid};
    if (mBidWinnerLabel) mBidWinnerLabel->setText(bidWinnerText());
    playSound(5);
    showNotification(seatName(seat) + " declared the Pair: bid " + std::to_string(before) +
                     " \u2192 " + std::to_string(mCurrentBid));
    if (mObserver) mObserver->onPairDeclared(*this, seat);
}

void GamePlayScript::askForTrump(int seat) {
    showNotification(seatName(seat) + " asked for the trump");
    revealTrump();
}

// Both offers are worked out afresh from the record and the user's hand, so this has to run again
// after a step that changes either.
void GamePlayScript::offerUserTurnChoices() {
    if (!mRuleControls) return;
    const rules::CardSet hand = rulesCards(mPlayers[Constants::PLAYER_USER]->getCards());
    mRuleControls->offerPair(rules::mayDeclarePair(mRecord, hand));
    mRuleControls->offerShowTrump(rules::mayAskForTrump(mRecord, hand));
}

void GamePlayScript::offerNoUserTurnChoices() {
    if (!mRuleControls) return;
    mRuleControls->offerPair(false);
    mRuleControls->offerShowTrump(false);
}

// The offer still showing stands in for the rule check made in offerUserTurnChoices(). Offering
// again afterwards lets the controls follow the record, which now holds the Pair.
void GamePlayScript::onPairByPlayer() {
    if (mPlayerIndex != Constants::PLAYER_USER || !mRuleControls || !mRuleControls->pairOffered())
        return;
    playSound(0);
    declarePair(Constants::PLAYER_USER);
    offerUserTurnChoices();
}

void GamePlayScript::onShowTrumpByPlayer() {
    if (mPlayerIndex != Constants::PLAYER_USER || !mRuleControls ||
        !mRuleControls->showTrumpOffered())
        return;
    playSound(0);
    askForTrump(Constants::PLAYER_USER);
    // Now bound to a trump when it holds one; the Pair may have become possible.
    enableUserPlayableCards();
    offerUserTurnChoices();
}

// The rules are tested before the level's choice is asked for, so a seat never chooses something
// it may not do. The trump comes first: the Pair test then reads mRecord as it stands after the
// asking, so both can happen in one turn. One hand set serves both tests, as no card is played
// between them.
void GamePlayScript::makeComputerTurnChoices(Player& p) {
    const rules::CardSet hand = rulesCards(p.getCards());
    if (rules::mayAskForTrump(mRecord, hand) &&
        ai::chooseAskForTrump(levelOf(p.mID), seatView(p.mID)))
        askForTrump(p.mID);
    if (rules::mayDeclarePair(mRecord, hand) && ai::choosePair(levelOf(p.mID), seatView(p.mID)))
        declarePair(p.mID);
}
