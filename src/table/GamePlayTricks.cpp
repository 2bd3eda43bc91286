// Trick play: turns in play order, which of the user's cards may be played, computer
// cards, the user's dropped card, the trick winner and the taking of the trick.
#include <string>

#include "cards/CardManager.h"
#include "cards/CardSorting.h"
#include "interaction/DragDropItemEx.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "table/GamePlayScript.h"
#include "table/TableObserver.h"
#include "table/TableTimings.h"

namespace {
constexpr std::size_t kTrickSize = 4;

std::vector<PlayerToCard> entriesOfSuit(const std::vector<PlayerToCard>& entries, Card::SUIT suit) {
    std::vector<PlayerToCard> out;
    for (const PlayerToCard& e : entries)
        if (cardOf(e.mCard).suit() == suit) out.push_back(e);
    if (out.size() > 1) sortList(out, PlayerToCardSort{});
    return out;
}
}  // namespace

void GamePlayScript::startGame() {
    startSequence(
        sortCardPositins(Constants::PLAYER_USER, paced(timing::kStartGameSortDelay), true));
}

void GamePlayScript::setTurn() {
    Player& p = *mPlayers[mPlayerIndex];
    if (p.mID != Constants::PLAYER_USER) {
        showNotification("");
        invoke(&GamePlayScript::throwCardAi, paced(timing::kComputerTurnDelay));
        return;
    }
    showNotification("Your turn");
    eng::Node* led = getDroppedCard();
    disablePlayerNonThrowableCards(led);
    if (led && !mIsTrumpAnnounced && !p.getThrowCard(led, false)) revealTrump();
}

void GamePlayScript::setPlayable(eng::Node* card, bool playable) {
    if (auto* drag = card->getComponent<DragDropItemEx>()) drag->mIsActive = playable;
    CardManager::Instance().setCardEnabled(card, playable);
}

void GamePlayScript::disablePlayerNonThrowableCards(eng::Node* cardDropped) {
    CardList& hand = mPlayers[Constants::PLAYER_USER]->getCards();
    bool holdsLedSuit = false;
    if (cardDropped) {
        const Card::SUIT led = cardOf(cardDropped).suit();
        for (eng::Node* card : hand) holdsLedSuit = holdsLedSuit || cardOf(card).suit() == led;
    }
    for (eng::Node* card : hand) {
        // Nobody is made to play a trump: without the suit led every card may be played.
        const bool playable = !holdsLedSuit || cardOf(card).suit() == cardOf(cardDropped).suit();
        setPlayable(card, playable);
    }
}

void GamePlayScript::disableAllCardsOfUser() {
    for (eng::Node* card : mPlayers[Constants::PLAYER_USER]->getCards()) setPlayable(card, false);
}

void GamePlayScript::throwCardAi() {
    Player& p = *mPlayers[mPlayerIndex];
    eng::Node* led = getDroppedCard();
    eng::Node* c = p.getThrowCard(led, mIsTrumpAnnounced);
    if (led && !c && !mIsTrumpAnnounced) {
        revealTrump();
        c = p.getThrowCard(led, true);
    }
    if (!c) return;
    if (!led) mDroppedCards.push_back(c);
    const int seat = p.mID;
    throwCardMotion(c, seat, [this, seat, c] { onCardDroppedByAi(*mPlayers[seat], c); });
}

void GamePlayScript::onCardDroppedByAi(Player& player, eng::Node* droppedCard) {
    playSound(2);
    repositionCardsAfterDrop(player, droppedCard);
    mPlayerToCardMap.emplace_back(player.mID, droppedCard);
    mTrickCards.push_back(droppedCard);
    if (mObserver) mObserver->onCardCounted(*this, player.mID, droppedCard);
    if (mPlayerToCardMap.size() == kTrickSize)
        invoke(&GamePlayScript::setTurnOver, paced(timing::kFullTrickView));
    else
        setTurnOver();
}

void GamePlayScript::onCardDroppedByUser(eng::Node* cardObj) {
    playSound(2);
    disableAllCardsOfUser();
    CardManager::Instance().setCardEnabled(cardObj, true);
    if (auto* drag = cardObj->getComponent<DragDropItemEx>()) drag->mIsActive = false;
    userDropMotion(cardObj);
    if (mDroppedCards.empty()) mDroppedCards.push_back(cardObj);
    repositionCardsAfterDrop(*mPlayers[Constants::PLAYER_USER], cardObj);
    mPlayerToCardMap.emplace_back(Constants::PLAYER_USER, cardObj);
    mTrickCards.push_back(cardObj);
    if (mObserver) mObserver->onCardCounted(*this, Constants::PLAYER_USER, cardObj);
    if (mPlayerToCardMap.size() == kTrickSize)
        invoke(&GamePlayScript::setTurnOver, paced(timing::kFullTrickView));
    else
        setTurnOver();
}

void GamePlayScript::setTurnOver() {
    if (mPlayerToCardMap.size() == kTrickSize) {
        Player& w = getTrickWinningPlayer();
        w.takeTheTrick(mTrickCards);
        ++mTricksTaken;
        startSequence(takeTrick(w.mID, &mTrickCards));
        updatePlayerTrickScore();
        if (mObserver) mObserver->onTrickTaken(*this, w.mID);
        mDroppedCards.clear();
        mPlayerToCardMap.clear();
        mPlayerIndex = w.mID;
        if (isAllPlayersEmpty()) {
            hideAnnouncedSuit();
            onHandFinished();
            return;
        }
    } else {
        getNextPlayer();
    }
    invoke(&GamePlayScript::setTurn, paced(timing::kNextTurnDelay));
}

Player& GamePlayScript::getTrickWinningPlayer() {
    std::vector<PlayerToCard> ordered = mPlayerToCardMap;
    sortList(ordered, PlayerToCardSort{});
    if (mIsTrumpAnnounced) {
        std::vector<PlayerToCard> trumps = entriesOfSuit(ordered, mTrumpSuit);
        if (!trumps.empty()) return *mPlayers[trumps.front().mID];
        std::vector<PlayerToCard> led = entriesOfSuit(ordered, cardOf(mDroppedCards[0]).suit());
        return *mPlayers[led.front().mID];
    }
    // A hidden trump means every card followed the suit led.
    const int winner = ordered.front().mID;
    eng::Log::info("winner: " + std::to_string(winner));
    return *mPlayers[winner];
}

eng::Sequence GamePlayScript::takeTrick(int winnerSeat, CardList* cards) {
    if (isOurSide(winnerSeat)) playSound(3);
    const eng::Vec3 target = mTrickTargets[winnerSeat]->position();
    const CardList flying = *cards;
    for (eng::Node* card : flying) {
        world().tweenPosition(*card, {target.x, target.y, 0}, paced(timing::kTrickFlight));
        co_await eng::wait(paced(timing::kTrickCardGap));
    }
    cards->clear();
    co_await eng::nextFrame();
}

void GamePlayScript::updatePlayerTrickScore() {
    for (int seat = 0; seat < 4; ++seat)
        if (mPlayerScores[seat])
            mPlayerScores[seat]->setText(std::to_string(mPlayers[seat]->getCurrentPoints()));
}

bool GamePlayScript::isAllPlayersEmpty() const {
    for (const auto& p : mPlayers)
        if (!p->getCards().empty()) return false;
    return true;
}

eng::Node* GamePlayScript::getDroppedCard() const {
    return mDroppedCards.empty() ? nullptr : mDroppedCards.front();
}
