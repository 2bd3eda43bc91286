// Builds the 32 card objects of a hand from the card template, shuffles them and announces
// the ready deck. Once per run; the game scene's copy hands its wiring to the running one.
#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "cards/CardObject.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Sequence.h"

class DeckManager : public eng::Component {
  public:
    // The registered manager; creates a node "DeckManager" with one if none exists.
    static DeckManager& Instance();
    // The registered manager, or nullptr.
    static DeckManager* SharedInstance();

    eng::Node* CardTemplate = nullptr;     // set by the scene: every card is a copy of it
    eng::Node* mDeckInitialPos = nullptr;  // set by the scene: new cards go to its position
    // Called for every new card object during a build with the "GameScreen" node (may be
    // null): the scene attaches the per-card interaction components here.
    std::function<void(eng::Node& card, eng::Node* gameScreen)> mAttachCardComponents;

    // The deck list itself: the table deals by removing cards and hands them back.
    CardList& CardDeck() { return mCardsDeck; }

    void initDeck();
    // Builds, shuffles and announces the deck within its first step, then waits a frame.
    eng::Sequence InitializeDeck();
    // Draw-out shuffle on the world's shared random source.
    void shuffleCards();
    // Destroys every card in the deck list and empties it.
    void ClearDeck();
    // Destroys every card this manager built that still exists (deck, hands, tricks), for
    // a table that is left in the middle of a hand.
    void destroyBuiltCards();
    // Takes a card of the ending hand out of play, as destroying it would; the next build
    // makes one of its new cards from it instead of a fresh copy of the template.
    void retireCard(eng::Node* card);

    // Per thread, as every world lives on one thread.
    static thread_local eng::Event<> DeckInitCompleteEvent;

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    // A later scene's deck manager passes its wiring on before it removes itself.
    void adoptScene(DeckManager& sceneCopy);
    bool buildCards();
    // A retired card made new from the template, or nullptr when none is left.
    eng::Node* takeRetiredCard();
    void destroyRetiredCards();

    CardList mCardsDeck;
    std::vector<std::pair<eng::Node*, std::weak_ptr<void>>> mBuiltCards;
    std::vector<std::pair<eng::Node*, std::weak_ptr<void>>> mRetiredCards;  // oldest first
    bool mRegistered = false;
};
