// The deck build, the shuffle and the hand-over between game scene visits.
#include "cards/DeckManager.h"

#include <array>
#include <string>

#include "cards/Card.h"
#include "cards/CardManager.h"
#include "cards/CardTemplate.h"
#include "platform/Log.h"
#include "platform/Singleton.h"

// Builds the 32 card objects under the manager's node, shuffles them into mCardsDeck and raises
// DeckInitCompleteEvent. One registered manager does this; a later scene's copy hands it the new
// template and position through adoptScene. Retired cards are renewed before new ones are cloned.
// mBuiltCards and mRetiredCards pair each raw pointer with a life token, which must be checked
// before the pointer is used.
thread_local eng::Event<> DeckManager::DeckInitCompleteEvent;

DeckManager& DeckManager::Instance() {
    return eng::singletonInstance<DeckManager>(eng::World::current(), "DeckManager");
}

DeckManager* DeckManager::SharedInstance() {
    return eng::findSingleton<DeckManager>(eng::World::current());
}

void DeckManager::awake() {
    // Looked up before the claim, because a duplicate is destroyed by it and adoptScene still has
    // to read this copy's fields.
    DeckManager* running = eng::findSingleton<DeckManager>(world());
    if (running && running != this) running->adoptScene(*this);
    mRegistered = eng::claimSingleton(*this, eng::DuplicatePolicy::DestroyAtOnce);
}

void DeckManager::start() {
    if (mRegistered) initDeck();
}

void DeckManager::onDestroy() {
    // A duplicate never registered, so its end must not release the running manager.
    if (mRegistered) eng::releaseSingleton(*this);
}

void DeckManager::adoptScene(DeckManager& sceneCopy) {
    // The running manager survived the scene change; the old scene's template and deck
    // position are gone with it, so take the new scene's and build its first deck once the
    // scene's objects are enabled (the table subscribes to the deck-ready event then).
    if (!sceneCopy.CardTemplate) return;
    // Retired cards go too: they are copies of the old template.
    destroyBuiltCards();
    CardTemplate = sceneCopy.CardTemplate;
    mDeckInitialPos = sceneCopy.mDeckInitialPos;
    if (sceneCopy.mAttachCardComponents) mAttachCardComponents = sceneCopy.mAttachCardComponents;
    invoke(&DeckManager::initDeck, 0);
}

void DeckManager::initDeck() {
    startSequence(InitializeDeck());
}

eng::Sequence DeckManager::InitializeDeck() {
    // buildCards appends to mCardsDeck, so the list must be empty first.
    ClearDeck();
    // Without its template a manager has no deck to announce (one made on demand).
    if (!buildCards()) co_return;
    shuffleCards();
    DeckInitCompleteEvent.raise();
    co_await eng::nextFrame();
}

bool DeckManager::buildCards() {
    if (!CardTemplate) {
        destroyRetiredCards();
        eng::Log::error("DeckManager: no card template, no cards built");
        return false;
    }
    eng::Node* gameScreen = world().find("GameScreen");
    const eng::Vec3 where = mDeckInitialPos ? mDeckInitialPos->position() : node().position();
    constexpr std::array<Card::SUIT, 4> suits{Card::SUIT::Heart, Card::SUIT::Spade,
                                              Card::SUIT::Diamond, Card::SUIT::Club};
    constexpr std::array<Card::RANK, 8> ranks{
        Card::RANK::Ace, Card::RANK::Seven, Card::RANK::Eight, Card::RANK::Nine,
        Card::RANK::Ten, Card::RANK::Jack,  Card::RANK::Queen, Card::RANK::King};
    // Drop the records of cards that are gone, so the list stays one deck long.
    std::erase_if(mBuiltCards, [](const auto& built) { return built.second.expired(); });

    // The cards' names ("heart_ace" .. "club_king"), made once.
    static const auto names = [&] {
        std::array<std::array<std::string, ranks.size()>, suits.size()> n;
        // A Card on no node is enough here, since only its suit and rank strings are read.
        Card probe;
        for (std::size_t s = 0; s < suits.size(); ++s)
            for (std::size_t r = 0; r < ranks.size(); ++r) {
                probe.setSuit(suits[s]);
                probe.setRank(ranks[r]);
                n[s][r] = probe.GetSuitAsString() + "_" + probe.GetRankAsString();
            }
        return n;
    }();

    for (std::size_t s = 0; s < suits.size(); ++s) {
        for (std::size_t r = 0; r < ranks.size(); ++r) {
            const Card::SUIT suit = suits[s];
            const Card::RANK rank = ranks[r];
            eng::Node* retired = takeRetiredCard();
            eng::Node& card = retired ? *retired : cloneCardTemplate(*CardTemplate, node());
            card.setActive(true);
            Card& c = cardOf(&card);
            c.setRank(rank);
            c.setSuit(suit);
            // Strength differs from face rank: a Nine (9) gets 7, a King (13) only 4.
            c.setRank29(Card::getRank29Value(rank));
            // TurnDownCard leaves this flag alone, and later redraws go by it.
            c.IsFaceDown = true;
            card.setName(names[s][r]);
            CardManager::Instance().TurnDownCard(&card);
            card.setPosition(where);
            card.setRotation({0, 180, 0});
            // The card measures 0.49 x 0.7 = 0.343 wide at this scale.
            card.setLocalScale({0.7f, 0.7f, 0.7f});
            // Runs for renewed cards as well, because retiring removed their interaction parts.
            if (mAttachCardComponents) mAttachCardComponents(card, gameScreen);
            mCardsDeck.push_back(&card);
            mBuiltCards.emplace_back(&card, card.lifeToken());
        }
    }
    destroyRetiredCards();
    return true;
}

// The card should have left mCardsDeck already, or the next ClearDeck destroys it instead of
// leaving it for reuse.
void DeckManager::retireCard(eng::Node* card) {
    if (!card || card->isDestroyed()) return;
    retireCardObject(*card);
    mRetiredCards.emplace_back(card, card->lifeToken());
}

// Returns the first card that can be renewed, still switched off if the template is, or nullptr.
// Every record passed on the way is dropped: with one expired, one unfit and one good card, used
// ends at 3 and three records go. CardTemplate must be set.
eng::Node* DeckManager::takeRetiredCard() {
    std::size_t used = 0;
    eng::Node* found = nullptr;
    while (!found && used < mRetiredCards.size()) {
        auto [card, life] = mRetiredCards[used++];
        if (life.expired()) continue;
        // Renewing does not change the parent, so a card moved elsewhere is refused. A failed
        // renewal may leave the card half reset, hence its destruction.
        if (card->parent() == &node() && renewFromTemplate(*CardTemplate, *card))
            found = card;
        else
            card->destroyImmediate();
    }
    mRetiredCards.erase(mRetiredCards.begin(), mRetiredCards.begin() + std::ptrdiff_t(used));
    return found;
}

void DeckManager::destroyRetiredCards() {
    for (auto& [card, life] : mRetiredCards)
        if (!life.expired()) card->destroyImmediate();
    mRetiredCards.clear();
}

// Draws a random card from those left until none remain. With 32 cards the index runs from 0 to
// 31, so the upper bound must be exclusive; the last draw can only give 0.
void DeckManager::shuffleCards() {
    CardList drawn;
    drawn.reserve(mCardsDeck.size());
    while (!mCardsDeck.empty()) {
        const int index = world().random().range(0, static_cast<int>(mCardsDeck.size()));
        drawn.push_back(mCardsDeck[static_cast<std::size_t>(index)]);
        mCardsDeck.erase(mCardsDeck.begin() + index);
    }
    mCardsDeck = std::move(drawn);
}

// Destroys only cards still in the deck; those dealt out stay.
void DeckManager::ClearDeck() {
    for (eng::Node* card : mCardsDeck)
        if (card && !card->isDestroyed()) card->destroyImmediate();
    mCardsDeck.clear();
}

// Unlike ClearDeck, this reaches built cards wherever they are now, through mBuiltCards.
void DeckManager::destroyBuiltCards() {
    destroyRetiredCards();
    for (auto& [card, life] : mBuiltCards)
        if (!life.expired() && !card->isDestroyed()) card->destroyImmediate();
    mBuiltCards.clear();
    mCardsDeck.clear();
}
