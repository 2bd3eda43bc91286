// The auction: turns in play order 1.5 s apart (a seat that passed is skipped when the pass
// is final), computer answers, the user's bid dialog, the end the rules give it, and the
// dealer's forced 15.
#include <string>

#include "cards/RulesCard.h"
#include "platform/World.h"
#include "players/SharedRandom.h"
#include "table/BidDialog.h"
#include "table/GamePlayScript.h"
#include "table/TableObserver.h"
#include "table/TableTimings.h"
#include "table/TagValue.h"

namespace {
std::string bidText(int amount) {
    return amount == 0 ? "Pass" : std::to_string(amount);
}
}  // namespace

Player& GamePlayScript::getNextPlayer() {
    // Play order is 0, 3, 2, 1: one seat lower, seat 0 followed by seat 3.
    mPlayerIndex = (mPlayerIndex + 3) % 4;
    return *mPlayers[mPlayerIndex];
}

bool GamePlayScript::canContinueBidding() const {
    return !rules::auctionOver(tableRules(), mRecord.auction);
}

void GamePlayScript::startBidding() {
    Player& p = *mPlayers[mPlayerIndex];
    if (canContinueBidding()) {
        mObserver->onTurn(*this, p.mID);
        if (p.mID != Constants::PLAYER_USER) {
            SharedRandom random(world().random());
            const int a = ai::chooseBid(levelOf(p.mID), seatView(p.mID), random);
            showNotification(p.mName + " Bid : " + bidText(a));
            onBid(a);
        } else {
            showBidDialog();
        }
        return;
    }
    if (mCurrentBid != 0) {
        showNotification("Bidding over. Highest bidder: " + mPlayers[mHighestBidder]->mName);
    } else if (p.mID != Constants::PLAYER_USER) {
        // Three passes and the turn is back at the dealer, who is held to the lowest bid.
        mCurrentBid = rules::kForcedBid;
        mHighestBidder = mPlayerIndex;
        mRecord.forcedBid = true;
        if (mObserver) mObserver->onForcedBid(*this, mPlayerIndex);
        showNotification("Bidding over! Dealer " + p.mName + " forced to bid 15");
    } else {
        mCurrentBid = rules::kForcedBid;
        mHighestBidder = Constants::PLAYER_USER;
        mRecord.forcedBid = true;
        if (mObserver) mObserver->onForcedBid(*this, Constants::PLAYER_USER);
        showNotification("Bidding over! Your bid set to 15");
    }
    // Nobody is to bid any more: the cues say so while the result is read.
    if (mObserver) mObserver->onAuctionWon(*this, mHighestBidder);
    invoke(&GamePlayScript::onBidComplete, paced(timing::kBidCompleteDelay));
}

void GamePlayScript::onBid(int bidAmount) {
    mRecord.auction.push_back({mPlayerIndex, bidAmount});
    if (mObserver) mObserver->onBid(*this, mPlayerIndex, bidAmount);
    if (bidAmount != 0) {
        mPassBids = 0;
        mCurrentBid = bidAmount;
        mHighestBidder = mPlayerIndex;
    } else {
        ++mPassBids;
    }
    mPlayerIndex = rules::nextToBid(tableRules(), mRecord.auction, mPlayerIndex);
    invoke(&GamePlayScript::startBidding, paced(timing::kBidTurn));
}

void GamePlayScript::onBidByPlayer(eng::Button& control) {
    playSound(0);
    const int n = tagValue(control);
    showNotification("Your Bid: " + bidText(n));
    onBid(n);
    if (mBidDialog) mBidDialog->hide();
}

void GamePlayScript::showBidDialog() {
    if (mBidDialog) mBidDialog->show(mCurrentBid);
}

void GamePlayScript::onBidComplete() {
    Player& w = *mPlayers[mHighestBidder];
    mRecord.bidder = mHighestBidder;
    mRecord.bid = mCurrentBid;
    if (mBidWinnerLabel) mBidWinnerLabel->setText(bidWinnerText());
    if (w.mID == Constants::PLAYER_USER) {
        showUserSuitChooser();
        return;
    }
    // The computer bidder names the trump from its first four cards; nobody is told.
    SharedRandom random(world().random());
    mTrumpSuit = cardSuit(ai::chooseTrump(levelOf(w.mID), seatView(w.mID), random));
    mTrumpNamed = true;
    startDoubling();
}
