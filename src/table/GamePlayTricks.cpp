// Trick play: turns in play order, which of the user's cards may be played, computer
// cards, the user's dropped card, the trick winner and the taking of the trick.
#include <chrono>
#include <string>

#include "cards/CardManager.h"
#include "cards/RulesCard.h"
#include "interaction/DragDropItemEx.h"
#include "interaction/GameSettings.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "players/SharedRandom.h"
#include "rules/FollowSuit.h"
#include "rules/Trick.h"
#include "table/CardThinker.h"
#include "table/GamePlayScript.h"
#include "table/SeatLevels.h"
#include "table/TableObserver.h"
#include "table/TableTimings.h"

namespace {
constexpr std::size_t kTrickSize = rules::kSeats;

}  // namespace

void GamePlayScript::startGame() {
    startSequence(
        sortCardPositins(Constants::PLAYER_USER, paced(timing::kStartGameSortDelay), true));
}

void GamePlayScript::setTurn() {
    Player& p = *mPlayers[mPlayerIndex];
    mObserver->onTurn(*this, p.mID);
    if (p.mID != Constants::PLAYER_USER) {
        showNotification("");
        startThinking(p);
        invoke(&GamePlayScript::throwCardAi, paced(timing::kComputerTurnDelay));
        return;
    }
    showNotification("Your turn");
    enableUserPlayableCards();
    if (rules::showsTrumpItself(mRecord, rulesCards(p.getCards()))) revealTrump();
    offerUserTurnChoices();
}

void GamePlayScript::setPlayable(eng::Node* card, bool playable) {
    if (auto* drag = card->getComponent<DragDropItemEx>()) drag->mIsActive = playable;
    CardManager::Instance().setCardEnabled(card, playable);
}

void GamePlayScript::enableUserPlayableCards() {
    CardList& hand = mPlayers[Constants::PLAYER_USER]->getCards();
    const rules::CardSet playable = rules::legalPlays(mRecord, rulesCards(hand));
    for (eng::Node* card : hand) setPlayable(card, playable.contains(rulesCard(card)));
}

void GamePlayScript::disableAllCardsOfUser() {
    for (eng::Node* card : mPlayers[Constants::PLAYER_USER]->getCards()) setPlayable(card, false);
}

void GamePlayScript::startThinking(Player& p) {
    // Only the searching level takes long enough to think ahead; the others decide when the
    // card is due, and the classic level draws nothing from the shared random source.
    const ai::Level level = levelOf(p.mID);
    if (level != ai::Level::Strong) return;
    ai::SeatView view = seatView(p.mID);
    // A seat that cannot follow reveals the trump (or asks for it) before it plays, so it
    // decides knowing it.
    const rules::CardSet hand = view.handSet();
    if (rules::showsTrumpItself(view.record, hand) ||
        (rules::mayAskForTrump(view.record, hand) && ai::chooseAskForTrump(level, view))) {
        view.record.reveal(rulesSuit(mTrumpSuit), p.mID);
        view.trump = rulesSuit(mTrumpSuit);
    }
    const auto seed = std::uint64_t(world().random().range(0, 1 << 30));
    mThoughtSeat = p.mID;
    CardThinker* elsewhere = world().service<CardThinker>();
    mThoughtElsewhere = elsewhere != nullptr;
    if (elsewhere) {
        mThought = elsewhere->think(level, std::move(view), seed);
        return;
    }
    const SeatLevels* levels = world().service<SeatLevels>();
    const auto policy = levels && levels->thinkAhead ? std::launch::async : std::launch::deferred;
    mThought = std::async(policy, [view = std::move(view), level, seed] {
        ai::SeededRandom random(seed);
        return ai::chooseCard(level, view, random);
    });
}

bool GamePlayScript::stillThinking(const Player& p) const {
    // A thread of the table's own is waited for: its card comes at the same game time as
    // one thought about when due.
    using namespace std::chrono_literals;
    return mThoughtElsewhere && mThoughtSeat == p.mID && mThought.valid() &&
           mThought.wait_for(0s) == std::future_status::timeout;
}

eng::Node* GamePlayScript::computerCard(Player& p) {
    if (levelOf(p.mID) == ai::Level::Classic) {
        eng::Node* card = p.getThrowCard(getDroppedCard(), mIsTrumpAnnounced);
        const rules::CardSet legal = rules::legalPlays(mRecord, rulesCards(p.getCards()));
        if (card && legal.contains(rulesCard(card))) return card;
        // Bound to trump after asking: the last trump in hand order, as it discards.
        for (auto c = p.getCards().rbegin(); c != p.getCards().rend(); ++c)
            if (legal.contains(rulesCard(*c))) return *c;
        return card;
    }
    rules::Card chosen;
    if (mThoughtSeat == p.mID && mThought.valid()) {
        chosen = mThought.get();
    } else {
        SharedRandom random(world().random());
        chosen = ai::chooseCard(levelOf(p.mID), seatView(p.mID), random);
    }
    mThoughtSeat = -1;
    for (eng::Node* card : p.getCards())
        if (rulesCard(card) == chosen) return card;
    return nullptr;
}

void GamePlayScript::throwCardAi() {
    Player& p = *mPlayers[mPlayerIndex];
    // The frames go on while a card being thought about elsewhere is not known yet.
    if (stillThinking(p)) {
        invoke(&GamePlayScript::throwCardAi, timing::kThinkingLookAgain);
        return;
    }
    eng::Node* led = getDroppedCard();
    if (rules::showsTrumpItself(mRecord, rulesCards(p.getCards()))) revealTrump();
    makeComputerTurnChoices(p);
    eng::Node* c = computerCard(p);
    if (!c) return;
    if (!led) {
        mDroppedCards.push_back(c);
        releaseKeptTrick();
    }
    throwCardMotion(c, p.mID);
}

void GamePlayScript::onCardDroppedByAi(Player& player, eng::Node* droppedCard) {
    playSound(2);
    repositionCardsAfterDrop(player, droppedCard);
    mPlayerToCardMap.emplace_back(player.mID, droppedCard);
    mTrickCards.push_back(droppedCard);
    // The record gets the card without its seat, so cards must be passed on in playing order.
    mRecord.play(rulesCard(droppedCard));
    if (mObserver) mObserver->onCardCounted(*this, player.mID, droppedCard);
    if (mPlayerToCardMap.size() == kTrickSize)
        invoke(&GamePlayScript::setTurnOver, paced(timing::kFullTrickView));
    else
        setTurnOver();
}

void GamePlayScript::onCardDroppedByUser(eng::Node* cardObj) {
    playSound(2);
    disableAllCardsOfUser();
    offerNoUserTurnChoices();
    CardManager::Instance().setCardEnabled(cardObj, true);
    if (auto* drag = cardObj->getComponent<DragDropItemEx>()) drag->mIsActive = false;
    userDropMotion(cardObj);
    if (mDroppedCards.empty()) {
        mDroppedCards.push_back(cardObj);
        releaseKeptTrick();
    }
    repositionCardsAfterDrop(*mPlayers[Constants::PLAYER_USER], cardObj);
    mPlayerToCardMap.emplace_back(Constants::PLAYER_USER, cardObj);
    mTrickCards.push_back(cardObj);
    mRecord.play(rulesCard(cardObj));
    if (mObserver) mObserver->onCardCounted(*this, Constants::PLAYER_USER, cardObj);
    if (mPlayerToCardMap.size() == kTrickSize)
        invoke(&GamePlayScript::setTurnOver, paced(timing::kFullTrickView));
    else
        setTurnOver();
}

void GamePlayScript::setTurnOver() {
    if (mPlayerToCardMap.size() == kTrickSize) {
        Player& w = getTrickWinningPlayer();
        // The order matters: takeTheTrick needs mTrickCards before takeTrick can empty it,
        // flyToPile takes its depth from the raised mTricksTaken, and takeTrick copies the seats
        // from mPlayerToCardMap before that is cleared.
        w.takeTheTrick(mTrickCards);
        ++mTricksTaken;
        takeTrick(w.mID);
        updatePlayerTrickScore();
        if (mObserver) mObserver->onTrickTaken(*this, w.mID);
        // mTrickCards is left alone here, because flyToPile empties it when the last card has set
        // off.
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
    // The trick is told its first seat and then just the cards, so the map must not be empty and
    // must hold them in playing order.
    rules::Trick trick(mPlayerToCardMap.front().mID);
    for (const PlayerToCard& e : mPlayerToCardMap) trick.add(rulesCard(e.mCard));
    // A trump revealed during this very trick counts for it.
    const std::optional<rules::Suit> trump =
        mIsTrumpAnnounced ? std::optional(rulesSuit(mTrumpSuit)) : std::nullopt;
    const int winner = rules::trickWinner(trick, trump);
    if (!mIsTrumpAnnounced) eng::Log::info("winner: " + std::to_string(winner));
    return *mPlayers[winner];
}

void GamePlayScript::takeTrick(int winnerSeat) {
    if (isOurSide(winnerSeat)) playSound(3);
    // The last trick of a hand never waits: no lead follows it.
    if (settings::keepLastTrick(world().preferences()) && !isAllPlayersEmpty()) {
        // Cards and seats keep the same order: entry i of mKeptTrickSeats played entry i of
        // mKeptTrick. Emptying mTrickCards lets the next trick gather while these cards still lie
        // in the middle.
        mKeptTrick = mTrickCards;
        mKeptTrickWinner = winnerSeat;
        mKeptTrickSeats.clear();
        for (const PlayerToCard& e : mPlayerToCardMap) mKeptTrickSeats.push_back(e.mID);
        mTrickCards.clear();
        return;
    }
    startSequence(flyToPile(winnerSeat, &mTrickCards));
}

void GamePlayScript::releaseKeptTrick() {
    if (mKeptTrick.empty()) return;
    startSequence(flyToPile(mKeptTrickWinner, &mKeptTrick));
}

eng::Sequence GamePlayScript::flyToPile(int winnerSeat, CardList* cards) {
    const eng::Vec3 target = mTrickTargets[winnerSeat]->position();
    const CardList flying = *cards;
    // The newest trick lies on top of its pile: above every card dealt so far, in the order
    // the cards were played, a whole card's layers apart (the piled cards lie exactly over
    // each other, so a closer card's index or picture would show through the one above).
    std::int32_t depth = mCardDepth + layout::kCardDepthStep * std::int32_t(mTricksTaken * 4);
    for (eng::Node* card : flying) {
        CardManager::Instance().SetCardDepth(card, depth);
        depth += layout::kCardDepthStep;
    }
    for (eng::Node* card : flying) {
        world().tweenPosition(*card, {target.x, target.y, 0}, paced(timing::kTrickFlight));
        // Won cards lie straight, as a pile does: no corner of it reaches out over a label.
        world().tweenRotation(*card, {0, 0, 0}, paced(timing::kTrickFlight));
        co_await eng::wait(paced(timing::kTrickCardGap));
    }
    cards->clear();
    co_await eng::nextFrame();
}

void GamePlayScript::updatePlayerTrickScore() {
    // Only the trick's winner has new points: the other labels are not measured again.
    for (int seat = 0; seat < 4; ++seat) {
        if (!mPlayerScores[seat]) continue;
        const std::string points = std::to_string(mPlayers[seat]->getCurrentPoints());
        if (mPlayerScores[seat]->text() != points) mPlayerScores[seat]->setText(points);
    }
}

// Asked once a trick is complete; takeTrick and setTurnOver rely on the played cards having left
// the hands by then.
bool GamePlayScript::isAllPlayersEmpty() const {
    for (const auto& p : mPlayers)
        if (!p->getCards().empty()) return false;
    return true;
}

// The led card stays here until setTurnOver clears the finished trick; null tells the callers that
// the seat to play is leading.
eng::Node* GamePlayScript::getDroppedCard() const {
    return mDroppedCards.empty() ? nullptr : mDroppedCards.front();
}
