// Where the table's cards lie and how they move: dealt cards into the hands, the user's
// hand sort, closing up a hand, and the flights of played cards to the middle.
#include <algorithm>

#include "cards/CardManager.h"
#include "cards/CardSorting.h"
#include "interaction/DragDropItemEx.h"
#include "interaction/GameSettings.h"
#include "platform/World.h"
#include "table/GamePlayScript.h"
#include "table/TableTimings.h"

void GamePlayScript::placeDealtCard(eng::Node* card, int seat, int countBefore) {
    CardManager& cards = CardManager::Instance();
    card->setRotation({0, 0, 0});
    cards.SetCardDepth(card, mCardDepth);
    const eng::Vec3 slot = handSlot(seat, countBefore);
    switch (seat) {
        case Constants::PLAYER_2:
        case Constants::PLAYER_4: {
            card->setRotation(mPlayerTargets[seat]->rotation());
            world().tweenPosition(*card, slot, paced(timing::kDealFlight));
            if (auto* drag = card->getComponent<DragDropItemEx>()) drag->mIsActive = false;
            cards.TurnDownCard(card);
            cardOf(card).IsFaceDown = true;
            break;
        }
        case Constants::PLAYER_3:
            cards.setCardEnabled(card, true);
            world().tweenPosition(*card, slot, paced(timing::kDealFlight));
            cards.TurnDownCard(card);
            cardOf(card).IsFaceDown = true;
            break;
        default:
            cards.setCardEnabled(card, true);
            world()
                .tweenPosition(*card, slot, paced(timing::kDealFlight))
                .setOnComplete(whileAlive([this] { onCompleteDeal(); }));
            cards.TurnUpCard(card);
            cardOf(card).IsFaceDown = false;
            break;
    }
}

eng::Vec3 GamePlayScript::handSlot(int seat, int n) const {
    const eng::Vec3 p = mPlayerTargets[seat]->position();
    switch (seat) {
        case Constants::PLAYER_2:
        case Constants::PLAYER_4:
            // The anchor's y is subtracted: the hand climbs upward from -y.
            return {p.x, layout::kSideSpacing * float(n) - p.y, 0};
        case Constants::PLAYER_3:
            return {p.x + layout::kPartnerSpacing * float(n), p.y, 0};
        default:
            return {p.x + layout::kUserSpacing * float(n), p.y, 0};
    }
}

void GamePlayScript::onCompleteDeal() {
    playSound(1);
}

eng::Sequence GamePlayScript::sortCardPositins(int seat, double delay, bool notifyComplete) {
    co_await eng::wait(delay);
    CardList& hand = mPlayers[seat]->getCards();
    struct Slot {
        eng::Vec3 position;
        std::int32_t depth;
    };
    std::vector<Slot> slots;
    slots.reserve(hand.size());
    for (eng::Node* card : hand) {
        const eng::Vec3 at = card->position();
        slots.push_back({{at.x, at.y, 0}, cardOf(card).mDepth});
    }
    // Off by default: the hand is ordered by suit only, as it always was.
    const bool byRank = settings::sortByRank(world().preferences());
    CardList ordered = hand;
    if (byRank)
        sortList(ordered, CardSuitRankSort{});
    else
        sortList(ordered, CardSuitSort{});
    CardManager& cards = CardManager::Instance();
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        world().tweenPosition(*ordered[i], slots[i].position, paced(timing::kSortSlide));
        cards.SetCardDepth(ordered[i], slots[i].depth);
        // Recorded at the slot's depth, drawn 10 above it.
        cardOf(ordered[i]).mDepth = slots[i].depth;
    }
    if (byRank)
        sortList(hand, CardSuitRankSort{});
    else
        sortList(hand, CardSuitSort{});
    co_await eng::nextFrame();
    invoke(&GamePlayScript::updateCurrentLocationsOfPlayerCards,
           paced(timing::kRestingPlacesAfterSort));
    if (notifyComplete) {
        mPlayerIndex = mHighestBidder;
        mRecord.startPlay();
        invoke(&GamePlayScript::setTurn, paced(timing::kFirstLeadDelay));
    }
}

void GamePlayScript::repositionCardsAfterDrop(Player& player, eng::Node* cardObj) {
    CardList& hand = player.getCards();
    const Card& played = cardOf(cardObj);
    int k = -1;
    for (int i = 0; i < int(hand.size()); ++i) {
        const Card& c = cardOf(hand[i]);
        if (c.rank() == played.rank() && c.suit() == played.suit()) {
            k = i;
            break;
        }
    }
    // When the first card leaves, nothing moves and the gap stays at that end of the hand.
    if (k >= 1) {
        const bool sideways =
            player.mID == Constants::PLAYER_2 || player.mID == Constants::PLAYER_4;
        const float spacing =
            player.mID == Constants::PLAYER_USER ? layout::kUserSpacing : layout::kPartnerSpacing;
        for (int j = k + 1; j < int(hand.size()); ++j) {
            eng::Node* card = hand[j];
            if (player.mID == Constants::PLAYER_USER) {
                // A card on its way back into the hand (let go inside the hand area) would
                // land on the place it had before the close-up, on top of a neighbour.
                world().tweens().cancelAll(*card);
                card->setRotation({0, 0, 0});
            }
            if (sideways) {
                const eng::Vec3 at = card->position();
                card->setPosition({at.x, at.y - layout::kSideSpacing, 0});
            } else {
                const eng::Vec3 before = hand[j == k + 1 ? k - 1 : j - 1]->position();
                card->setPosition({before.x + spacing, before.y, 0});
            }
        }
    }
    player.removeCard(cardObj);
    if (player.mID != Constants::PLAYER_USER) return;
    recentreUserHand();
    updateCurrentLocationsOfPlayerCards();
}

void GamePlayScript::recentreUserHand() {
    // The shrinking hand stays in the middle of the place the full hand takes, instead of
    // keeping a gap on one side.
    CardList& hand = mPlayers[Constants::PLAYER_USER]->getCards();
    if (hand.empty()) return;
    float left = hand.front()->position().x, right = left;
    for (eng::Node* card : hand) {
        const float x = card->position().x;
        left = std::min(left, x);
        right = std::max(right, x);
    }
    const float fullHandMiddle = mPlayerTargets[Constants::PLAYER_USER]->position().x +
                                 layout::kUserSpacing * float(rules::kHandSize - 1) / 2;
    const float shift = fullHandMiddle - (left + right) / 2;
    for (eng::Node* card : hand) {
        // A card on its way back into the hand would land beside its new place.
        world().tweens().cancelAll(*card);
        card->setRotation({0, 0, 0});
        const eng::Vec3 at = card->position();
        card->setPosition({at.x + shift, at.y, 0});
    }
}

bool GamePlayScript::layCardsOut() {
    bool settled = true;
    auto put = [this, &settled](eng::Node* card, eng::Vec3 at) {
        if (world().tweens().moving(*card)) {
            settled = false;
            return;
        }
        card->setPosition({at.x, at.y, 0});
    };
    for (int seat = 0; seat < 4; ++seat) {
        const CardList& hand = mPlayers[seat]->getCards();
        for (std::size_t i = 0; i < hand.size(); ++i) put(hand[i], handSlot(seat, int(i)));
        for (eng::Node* card : mPlayers[seat]->trickCards())
            put(card, mTrickTargets[seat]->position());
    }
    for (const PlayerToCard& e : mPlayerToCardMap) {
        // In the new shape's order too, once it lies on the table.
        if (!world().tweens().moving(*e.mCard)) layOnTable(e.mCard, e.mID);
        put(e.mCard, mDropTargets[e.mID]->position());
    }
    for (std::size_t i = 0; i < mKeptTrick.size() && i < mKeptTrickSeats.size(); ++i)
        put(mKeptTrick[i], mDropTargets[mKeptTrickSeats[i]]->position());
    if (!settled) return false;
    // Once the user has played from the hand, it lies in the middle of its place.
    const CardList& hand = mPlayers[Constants::PLAYER_USER]->getCards();
    const bool played = std::any_of(mPlayerToCardMap.begin(), mPlayerToCardMap.end(),
                                    [](const PlayerToCard& e) { return e.mID == 0; });
    if (int(hand.size()) + mTricksTaken + (played ? 1 : 0) == rules::kHandSize) recentreUserHand();
    updateCurrentLocationsOfPlayerCards();
    return true;
}

void GamePlayScript::updateCurrentLocationsOfPlayerCards() {
    for (eng::Node* card : mPlayers[Constants::PLAYER_USER]->getCards())
        if (auto* drag = card->getComponent<DragDropItemEx>()) drag->updateCurrentLocation();
}

void GamePlayScript::layOnTable(eng::Node* card, int seat) {
    // Above every card dealt so far and above the piles, in the shape's order of the seats.
    const std::int32_t table = mCardDepth + layout::kCardDepthStep * rules::kDeckSize;
    CardManager::Instance().SetCardDepth(
        card, table + layout::kCardDepthStep * mTableLayers[std::size_t(seat)]);
}

void GamePlayScript::throwCardMotion(eng::Node* card, int seat) {
    world().tweenRotation(*card, {0, 0, 0}, paced(timing::kThrowUpright));
    CardManager::Instance().TurnUpCard(card);
    cardOf(card).IsFaceDown = false;
    layOnTable(card, seat);
    const float angle =
        float(world().random().range(timing::kThrowAngleMin, timing::kThrowAngleMax));
    const eng::Vec3 target = mDropTargets[seat]->position();
    world()
        .tweenRotation(*card, {0, 0, angle}, paced(timing::kThrowFlight))
        .setDelay(paced(timing::kThrowFlightDelay));
    world()
        .tweenPosition(*card, {target.x, target.y, 0}, paced(timing::kThrowFlight))
        .setDelay(paced(timing::kThrowFlightDelay))
        .setOnComplete(
            whileAlive([this, seat, card] { onCardDroppedByAi(*mPlayers[seat], card); }));
}

void GamePlayScript::userDropMotion(eng::Node* card) {
    // The drag handler's straightening tween would turn the card back to 0 degrees after
    // it lands: the played card keeps its 30 degrees.
    world().tweens().cancelAll(*card);
    card->setRotation({0, 0, timing::kUserDropAngle});
    layOnTable(card, Constants::PLAYER_USER);
    const eng::Vec3 target = mDropTargets[Constants::PLAYER_USER]->position();
    world().tweenPosition(*card, {target.x, target.y, 0}, paced(timing::kUserDropFlight));
}
