// Hand scoring and the end of the match: game points for the bidding side, the match end
// beyond -5..+5, the count-down into the next hand, play again, and collecting the cards.
#include <string>

#include "cards/CardManager.h"
#include "cards/DeckManager.h"
#include "interaction/DragDropItemEx.h"
#include "interaction/ProgressScreen.h"
#include "platform/World.h"
#include "rules/Scoring.h"
#include "table/GamePlayScript.h"
#include "table/TableObserver.h"
#include "table/TableServices.h"
#include "table/TableTimings.h"

namespace {
const std::string kYouWon = "Congrats! You won";
const std::string kYouLost = "Sorry! You Lost!";
}  // namespace

// Seats 0 and 2 play against 1 and 3. Only the points taken by the bidder's side go into the
// score, measured against mCurrentBid, which a declared Pair may have changed, and weighted by the
// doubling multiplier.
void GamePlayScript::onHandFinished() {
    const int ours = mPlayers[0]->getCurrentPoints() + mPlayers[2]->getCurrentPoints();
    const int theirs = mPlayers[1]->getCurrentPoints() + mPlayers[3]->getCurrentPoints();
    const int taken = isOurSide(mHighestBidder) ? ours : theirs;
    const rules::MatchScore score = rules::scoreHand({mOurScore, mTheirScore}, mHighestBidder,
                                                     mCurrentBid, taken, mRecord.multiplier());
    mOurScore = score.ours;
    mTheirScore = score.theirs;

    if (mOurScoreLabel) mOurScoreLabel->setText(std::to_string(mOurScore));
    if (mTheirScoreLabel) mTheirScoreLabel->setText(std::to_string(mTheirScore));

    // Stays empty while the match continues; that emptiness is what later picks the count-down
    // over the game-over dialog.
    std::string result;
    switch (rules::matchResult(score)) {
        case rules::MatchResult::WeWon:
            result = kYouWon;
            break;
        case rules::MatchResult::WeLost:
            result = kYouLost;
            break;
        case rules::MatchResult::Continues:
            break;
    }

    if (mObserver) mObserver->onHandScored(*this, result);
    if (!result.empty())
        onGameOver(result);
    else
        invoke(&GamePlayScript::newGameTimer, paced(timing::kCountdownStartDelay));
}

void GamePlayScript::onGameOver(const std::string& msg) {
    // Lets showGameOverIfUncovered() bring the dialog back after the back key, help or the quit
    // question has hidden it.
    mMatchOver = true;
    if (mGameEndMsg) mGameEndMsg->setText(msg);
    if (mGameOverDialog) mGameOverDialog->setActive(true);
}

// Shows one number per call and schedules itself for the next. From 3 it shows 3, 2 and 1; the
// call that shows 1 starts the new hand instead and sets the timer back for the next count-down.
void GamePlayScript::newGameTimer() {
    // The count-down (and the summary above it) waits behind a full-screen advert.
    if (table_services::fullScreenAdShowing()) {
        // Not paced, unlike the other delays here: the wait is for the advert, which does not
        // follow the chosen game speed.
        invoke(&GamePlayScript::newGameTimer, timing::kAdClosedPoll);
        return;
    }
    const int shown = timer;
    showNotification("New game starts in " + std::to_string(shown));
    --timer;
    if (shown != 1) {
        invoke(&GamePlayScript::newGameTimer, paced(timing::kCountdownStep));
        return;
    }
    if (mProgressScreen) mProgressScreen->showScreen();
    invoke(&GamePlayScript::onPlayNewGame, paced(timing::kNewHandDelay));
    timer = timing::kCountdownFrom;
}

void GamePlayScript::onPlayAgain() {
    playSound(0);
    mMatchOver = false;
    mMatchLevels.reset();  // a new match is played at the levels and the rules chosen now
    // With no rules held, startHandRecord() reads them anew and also forgets the last dealer, so
    // the dealing turn does not carry over from the finished match.
    mMatchRules.reset();
    mOurScore = 0;
    mTheirScore = 0;
    if (mOurScoreLabel) mOurScoreLabel->setText("0");
    if (mTheirScoreLabel) mTheirScoreLabel->setText("0");
    if (mProgressScreen) mProgressScreen->showScreen();
    invoke(&GamePlayScript::onPlayNewGame, paced(timing::kNewHandDelay));
}

// The advert is requested before collecting starts, so that collectForTheNextHand() can see it
// showing and hold back.
void GamePlayScript::onPlayNewGame() {
    showInterstitialAd();
    if (mProgressScreen) mProgressScreen->hideScreen();
    collectForTheNextHand();
}

void GamePlayScript::collectForTheNextHand() {
    // Nothing of the next hand happens behind a full-screen advert: the hand's summary stays
    // up until the advert is closed and the cards are dealt.
    if (table_services::fullScreenAdShowing()) {
        invoke(&GamePlayScript::collectForTheNextHand, timing::kAdClosedPoll);
        return;
    }
    if (mGameOverDialog) mGameOverDialog->setActive(false);

    // The bidding state is cleared here, ahead of the next deal, while trick count, trump naming
    // and the hand record are reset later in onDeckInitComplete().
    mCurrentBid = 0;
    mPassBids = 0;
    mIsTrumpAnnounced = false;
    mIs7thCardSelected = false;
    if (mBidWinnerLabel) mBidWinnerLabel->setText("");
    mHighestBidder = 0;

    CardList allCards;
    mDroppedCards.clear();
    for (int seat = 0; seat < 4; ++seat) {
        // Cards are gathered only from the tricks handed back, seat by seat, so the hand must be
        // played out before this runs.
        const CardList taken = mPlayers[seat]->handBackTricks();
        allCards.insert(allCards.end(), taken.begin(), taken.end());
        if (mPlayerScores[seat]) mPlayerScores[seat]->setText("0");
    }
    startSequence(moveCardsToDeck(std::move(allCards)));
}

// Takes the list by value because the sequence goes on across frames after its caller has
// returned. Cards set off one at a time, kCollectGap apart. The list must hold at least one card,
// since the next step hangs on the last card's tween.
eng::Sequence GamePlayScript::moveCardsToDeck(CardList allCards) {
    co_await eng::wait(paced(timing::kCollectWait));
    const eng::Vec3 target = mDeckInitialPos ? mDeckInitialPos->position() : eng::Vec3{};
    CardManager& cards = CardManager::Instance();
    for (std::size_t i = 0; i < allCards.size(); ++i) {
        eng::Node* card = allCards[i];
        cards.TurnDownCard(card);
        cardOf(card).IsFaceDown = true;
        if (auto* drag = card->getComponent<DragDropItemEx>()) drag->mIsActive = false;
        cards.setCardEnabled(card, true);
        cards.SetCardDepth(card, timing::kCollectDepth);
        auto tween =
            world()
                .tweenPosition(*card, {target.x, target.y, 0}, paced(timing::kCollectFlight))
                .setDelay(paced(timing::kCollectStartDelay));
        // Every flight has the same delay and length, so the card that starts last also lands
        // last.
        if (i + 1 == allCards.size()) {
            // The tween can finish after the table is gone, so the callback tests the life token
            // before it touches this. It holds its own copy of the list, as the sequence may have
            // ended by then.
            std::weak_ptr<void> alive = lifeToken();
            tween.setOnComplete([this, alive, allCards] {
                if (!alive.expired()) onMovingCardsBackToDeckComplete(allCards);
            });
        }
        co_await eng::wait(paced(timing::kCollectGap));
    }
    co_await eng::nextFrame();
}

// Closes the circle between hands: the old cards are retired and a new deck is built, and
// onDeckInitComplete(), subscribed to the deck manager's completion event, starts the next hand.
void GamePlayScript::onMovingCardsBackToDeckComplete(const CardList& allCards) {
    mCards->insert(mCards->end(), allCards.begin(), allCards.end());
    DeckManager& deck = DeckManager::Instance();
    // Out of play as if destroyed; the next deck is made of them.
    const std::size_t count = std::min<std::size_t>(DECK_COUNT, mCards->size());
    for (std::size_t i = 0; i < count; ++i) deck.retireCard((*mCards)[i]);
    // Cleared only after the loop, which reads the cards from this list, and before initDeck(), so
    // that no retired card remains in it.
    mCards->clear();
    deck.initDeck();
}
