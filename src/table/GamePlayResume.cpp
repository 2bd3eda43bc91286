// Taking up a saved match: the score and the random source's state, and in the middle of a
// hand the table rebuilt at its last completed trick (see SavedMatch.h).
#include <map>

#include "ai/Level.h"
#include "cards/CardManager.h"
#include "cards/CardSorting.h"
#include "cards/DeckManager.h"
#include "interaction/DragDropItemEx.h"
#include "interaction/GameSettings.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "table/GamePlayScript.h"
#include "table/TableObserver.h"
#include "table/TableTimings.h"

void GamePlayScript::takeUpSavedMatch() {
    SavedMatch* pending = world().service<SavedMatch>();
    if (!pending) return;
    mResume = *pending;
    world().provide<SavedMatch>(nullptr);  // taken once: a later visit starts a new match
    if (mResume->hand) {
        std::string problem;
        if (!replaySavedHand(*mResume->hand, &problem)) {
            eng::Log::error("saved match: its hand has " + problem + "; a new hand is dealt",
                            eng::LogAudience::User);
            mResume->hand.reset();
        }
    }
    std::array<ai::Level, 4> levels{};
    bool levelsKnown = true;
    for (int seat = 0; seat < 4; ++seat) {
        const auto level = ai::levelFromName(mResume->levels[seat]);
        levelsKnown = levelsKnown && level;
        if (level) levels[seat] = *level;
    }
    if (levelsKnown) mMatchLevels = levels;
    mMatchRules = mResume->rules;
    mLastDealer = mResume->lastDealer;
    mOurScore = mResume->score[0];
    mTheirScore = mResume->score[1];
    if (mOurScoreLabel) mOurScoreLabel->setText(std::to_string(mOurScore));
    if (mTheirScoreLabel) mTheirScoreLabel->setText(std::to_string(mTheirScore));
    if (mResume->hand) return;  // rebuilt once the deck is ready
    // Between two hands: the deck about to be shuffled is the one the match would have had.
    world().random().restoreState(mResume->random);
    if (mObserver) mObserver->onMatchResumed(*this, *mResume);
    mResume.reset();
}

void GamePlayScript::rebuildHand(const HandRecord& saved) {
    initPlayers();
    if (mDeckImage) mDeckImage->setActive(false);
    mCards = &DeckManager::Instance().CardDeck();
    std::map<std::string, eng::Node*> byName;
    for (eng::Node* card : *mCards) byName[card->name()] = card;
    CardList& deck = *mCards;
    deck.clear();
    for (const std::string& name : saved.deck) deck.push_back(byName.at(name));

    // The deal as the two halves give it: positions 15..0 of what is left to seats 0, 1, 2, 3
    // in turn, each card drawn above the ones before, and the user's hand sorted after each
    // half into the places (and depths) its cards had.
    CardManager& cards = CardManager::Instance();
    CardList& userHand = mPlayers[Constants::PLAYER_USER]->getCards();
    eng::Node* seventh = nullptr;
    const bool byRank = settings::sortByRank(world().preferences());  // as the deal sorted it
    for (int half = 0; half < 2; ++half) {
        for (int k = 0; k < layout::kHalfDeal; ++k) {
            eng::Node* card = deck[std::size_t(layout::kHalfDeal - 1 - k)];
            cards.SetCardDepth(card, mCardDepth);
            mCardDepth += layout::kCardDepthStep;
            mPlayers[k % 4]->addCard(card);
        }
        deck.erase(deck.begin(), deck.begin() + layout::kHalfDeal);
        if (half == 1) seventh = userHand[6];
        std::vector<std::int32_t> slotDepths;
        for (eng::Node* card : userHand) slotDepths.push_back(cardOf(card).mDepth);
        if (byRank)
            sortList(userHand, CardSuitRankSort{});
        else
            sortList(userHand, CardSuitSort{});
        for (std::size_t i = 0; i < userHand.size(); ++i) {
            cards.SetCardDepth(userHand[i], slotDepths[i]);
            cardOf(userHand[i]).mDepth = slotDepths[i];
        }
    }

    auto lay = [&](eng::Node* card, eng::Vec3 at, eng::Vec3 rotation, bool faceUp) {
        card->setPosition(at);
        card->setRotation(rotation);
        cardOf(card).IsFaceDown = !faceUp;
        faceUp ? cards.TurnUpCard(card) : cards.TurnDownCard(card);
        cards.setCardEnabled(card, true);
        if (auto* drag = card->getComponent<DragDropItemEx>()) drag->mIsActive = false;
    };
    for (const HandRecord::Trick& trick : saved.tricks) {
        CardList taken;
        for (const HandRecord::Play& play : trick.plays) {
            eng::Node* card = byName.at(play.card);
            mPlayers[play.seat]->removeCard(card);
            taken.push_back(card);
            const eng::Vec3 pile = mTrickTargets[trick.winner]->position();
            const float angle = play.seat == Constants::PLAYER_USER ? timing::kUserDropAngle : 0;
            lay(card, {pile.x, pile.y, 0}, {0, 0, angle}, true);
        }
        mPlayers[trick.winner]->takeTheTrick(taken);
    }
    for (int seat = 0; seat < 4; ++seat) {
        const CardList& hand = mPlayers[seat]->getCards();
        const bool sideways = seat == Constants::PLAYER_2 || seat == Constants::PLAYER_4;
        const eng::Vec3 angle = sideways ? mPlayerTargets[seat]->rotation() : eng::Vec3{};
        for (std::size_t i = 0; i < hand.size(); ++i)
            lay(hand[i], handSlot(seat, int(i)), angle, seat == Constants::PLAYER_USER);
    }

    mIsFirstDeal = false;
    mCurrentBid = saved.bid;
    mHighestBidder = saved.bidder;
    for (const auto& [suit, sprite] : Constants::SUIT_TO_SPRITE_MAP)
        if (sprite == saved.trump) mTrumpSuit = suit;
    mIs7thCardSelected = saved.seventhCard;
    mTrumpNamed = true;  // by the end of the deal the bidder knows it, the seventh card too
    mIsTrumpAnnounced = saved.revealed.has_value();
    mTricksTaken = int(saved.tricks.size());
    mPlayerIndex = saved.tricks.empty() ? saved.bidder : saved.tricks.back().winner;
    mDroppedCards.clear();
    mTrickCards.clear();
    mPlayerToCardMap.clear();
    mRecord = *replaySavedHand(saved);  // checked when the saved match was taken up
    mCurrentBid = mRecord.bidToMake();

    if (mBidWinnerLabel) mBidWinnerLabel->setText(bidWinnerText());
    updatePlayerTrickScore();
    if (mIsTrumpAnnounced) showTrumpPanelAtOnce();
    if (mIs7thCardSelected &&
        std::find(userHand.begin(), userHand.end(), seventh) != userHand.end())
        cards.highlightCard(seventh, true);
    updateCurrentLocationsOfPlayerCards();
    disableAllCardsOfUser();
    invoke(&GamePlayScript::setTurn, paced(timing::kFirstLeadDelay));
}
