// The deck build in a game scene: the 32 cards, their placement, the shuffle and the event.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "cards/Card.h"
#include "cards/CardAtlas.h"
#include "cards/CardTemplate.h"
#include "cards/Constants.h"
#include "cards/DeckManager.h"
#include "cards/ThemeManager.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace {

// Counts the deck-ready events while it lives.
struct EventCounter {
    // The callback captures this object's address, so a counter must stay where it was made and
    // not be copied. The event is static and outlives it, which is why the destructor has to
    // unsubscribe.
    EventCounter() : token(DeckManager::DeckInitCompleteEvent.subscribe([this] { ++raised; })) {}
    ~EventCounter() { DeckManager::DeckInitCompleteEvent.unsubscribe(token); }
    int raised = 0;
    eng::EventToken token;
};

// Fixture for the scene tests. The constructor only registers the scene builders; a test picks its
// seed or scene first and then loads, so nothing is built before the test asks for it.
class Deck : public ::testing::Test {
  protected:
    Deck() {
        eng::Log::setQuiet(true);
        world.registerScene("GameScene", [this](eng::World& w) { buildGameScene(w, true); });
        world.registerScene("TitleScene", [](eng::World& w) { w.createNode("Title"); });
    }

    // Lays out a theme, a screen, a deck position and a manager. With withGameScreen false the
    // root is called "Table", so a search for "GameScreen" finds nothing and the attach hook is
    // handed null.
    void buildGameScene(eng::World& w, bool withGameScreen) {
        w.createNode("ThemeManager").addComponent<ThemeManager>().Set1CardFrontAtlas = &cardAtlas();
        eng::Node& screen = w.createNode(withGameScreen ? "GameScreen" : "Table");
        eng::Node& pos = screen.createChild("DeckPos");
        pos.setLocalPosition({0.5f, -0.3f, 0});
        eng::Node& deckNode = screen.createChild("DeckManager");
        // The manager's fields are filled in after it is added. That is early enough because the
        // deck is built in start, on the first frame, and not while the component is being added.
        DeckManager& deck = deckNode.addComponent<DeckManager>();
        deck.CardTemplate = &buildCardTemplate(screen);
        deck.mDeckInitialPos = &pos;
        // The hook runs once per card while the deck is being made, so the recorded names show the
        // order before the shuffle. The set folds equal pointers together: a single entry means
        // the calls agreed on the game screen.
        deck.mAttachCardComponents = [this](eng::Node& card, eng::Node* gameScreen) {
            built.push_back(card.name());
            gameScreens.insert(gameScreen);
        };
        ++scenesBuilt;
    }

    // Loads the game scene and runs its first frame (the deck builds in start).
    DeckManager& startGameScene() {
        world.loadSceneNow("GameScene");
        eng::runFrames(world, clock, 1);
        return DeckManager::Instance();
    }

    eng::World world;
    eng::VirtualClock clock;
    std::vector<std::string> built;
    std::set<eng::Node*> gameScreens;
    int scenesBuilt = 0;
};

// Turns node pointers into names, so an order can be compared with written-out text and a mismatch
// prints readably.
std::vector<std::string> namesOf(const CardList& cards) {
    std::vector<std::string> names;
    for (eng::Node* c : cards) names.push_back(c->name());
    return names;
}

TEST_F(Deck, BuildsThirtyTwoFaceDownCardsAtTheDeckPosition) {
    EventCounter events;
    DeckManager& deck = startGameScene();
    EXPECT_EQ(events.raised, 1);
    const CardList& cards = deck.CardDeck();
    ASSERT_EQ(cards.size(), 32u);

    // Names go into a set, so a card built twice would leave fewer than 32 entries even though the
    // list has the right length.
    std::set<std::string> names;
    int points = 0;
    for (eng::Node* node : cards) {
        names.insert(node->name());
        const Card& c = cardOf(node);
        EXPECT_EQ(node->name(), c.GetSuitAsString() + "_" + c.GetRankAsString());
        EXPECT_EQ(c.rank29(), Card::getRank29Value(c.rank()));
        EXPECT_TRUE(c.IsFaceDown);
        EXPECT_TRUE(node->activeInHierarchy());
        EXPECT_EQ(node->parent(), &deck.node());
        EXPECT_EQ(node->child("CardBack")->getComponent<eng::Sprite>()->spriteName, "back5");
        EXPECT_FALSE(node->child("Number")->activeSelf());
        EXPECT_EQ(node->getComponent<eng::Sprite>()->depth, Card::kTemplateDepth);
        const eng::Vec3 p = node->position();
        EXPECT_NEAR(p.x, 0.5f, 1e-5f);
        EXPECT_NEAR(p.y, -0.3f, 1e-5f);
        EXPECT_EQ(node->rotation(), (eng::Vec3{0, 180, 0}));
        EXPECT_EQ(node->localScale(), (eng::Vec3{0.7f, 0.7f, 0.7f}));
        // Adds up the card points. Jack 3, Nine 2, Ace 1 and Ten 1 make 7 a suit, and four suits
        // give the 28 expected below.
        points += Constants::CARD_RANK_TO_VALUE_MAP.at(c.rank29());
    }
    EXPECT_EQ(names.size(), 32u);
    EXPECT_TRUE(names.count("diamond_queen") && names.count("club_10") && names.count("heart_ace"));
    EXPECT_EQ(points, 28);
    EXPECT_EQ(gameScreens, (std::set<eng::Node*>{world.find("GameScreen")}));
}

TEST_F(Deck, CardsAreMadeInSuitThenRankOrderBeforeTheShuffle) {
    startGameScene();
    ASSERT_EQ(built.size(), 32u);
    const char* ranks[] = {"ace", "7", "8", "9", "10", "jack", "queen", "king"};
    const char* suits[] = {"heart", "spade", "diamond", "club"};
    // Suits form the outer loop and ranks the inner one, so the queen of diamonds (s = 2, r = 6)
    // is expected at index 2 * 8 + 6 = 22.
    for (int s = 0; s < 4; ++s)
        for (int r = 0; r < 8; ++r)
            EXPECT_EQ(built[static_cast<std::size_t>(s * 8 + r)],
                      std::string(suits[s]) + "_" + ranks[r]);
}

// The test parameter is both the random seed and the key into the table of pinned orders.
class PinnedShuffle : public Deck, public ::testing::WithParamInterface<int> {};

// The exact deal order for a seed: replays (and golden hand records) depend on it.
TEST_P(PinnedShuffle, OrderForSeed) {
    // These orders depend on the build order as well as on the shuffle's random draws, so changing
    // either one shows up here. A new seed in the Values list needs its own row, because at()
    // throws for a missing key.
    const std::map<int, std::vector<std::string>> pinned = {
        {1, {"spade_ace",     "diamond_7", "heart_ace",   "club_queen",   "diamond_9",
             "club_10",       "heart_7",   "diamond_10",  "spade_9",      "spade_king",
             "diamond_queen", "spade_10",  "club_9",      "heart_queen",  "heart_10",
             "spade_7",       "heart_9",   "heart_8",     "diamond_ace",  "diamond_king",
             "club_king",     "club_ace",  "club_8",      "diamond_jack", "spade_jack",
             "heart_jack",    "diamond_8", "spade_queen", "heart_king",   "club_jack",
             "club_7",        "spade_8"}},
        {2, {"spade_10",     "club_10",     "heart_king",   "heart_9",       "diamond_9",
             "heart_8",      "club_jack",   "diamond_10",   "spade_7",       "diamond_ace",
             "heart_queen",  "spade_9",     "heart_ace",    "spade_jack",    "diamond_8",
             "spade_ace",    "club_queen",  "diamond_jack", "spade_8",       "club_king",
             "club_7",       "diamond_7",   "heart_jack",   "spade_king",    "heart_10",
             "diamond_king", "spade_queen", "club_8",       "diamond_queen", "club_ace",
             "heart_7",      "club_9"}},
    };
    // The seed has to be set before the scene starts, since the first frame already shuffles the
    // deck.
    world.random().seed(static_cast<std::uint64_t>(GetParam()));
    DeckManager& deck = startGameScene();
    EXPECT_EQ(namesOf(deck.CardDeck()), pinned.at(GetParam()));
}
INSTANTIATE_TEST_SUITE_P(Seeds, PinnedShuffle, ::testing::Values(1, 2));

// Three cards have 3! = 6 orders, so about 1000 of the 6000 rounds should fall on each. The
// tolerance of 0.025 allows roughly 850 to 1150, about five standard deviations, which leaves
// little room for chance failures but still exposes a lopsided shuffle.
TEST_F(Deck, ShuffleDrawsEveryOrderAlike) {
    DeckManager& deck = startGameScene();
    CardList three(deck.CardDeck().begin(), deck.CardDeck().begin() + 3);
    std::map<CardList, int> orders;
    const int rounds = 6000;
    for (int i = 0; i < rounds; ++i) {
        // Start again from the same order in every round. Shuffling the previous result instead
        // would mix the rounds together and could hide a bias.
        deck.CardDeck() = three;
        deck.shuffleCards();
        ++orders[deck.CardDeck()];
    }
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, n] : orders) EXPECT_NEAR(n / double(rounds), 1 / 6.0, 0.025);
}

TEST_F(Deck, RebuildOverAFullDeckReplacesIt) {
    EventCounter events;
    DeckManager& deck = startGameScene();
    // A copy is needed here, because CardDeck() hands out the live list, which the rebuild
    // refills.
    const CardList first = deck.CardDeck();
    deck.initDeck();  // the event comes within the call
    EXPECT_EQ(events.raised, 2);
    ASSERT_EQ(deck.CardDeck().size(), 32u);
    for (eng::Node* old : first) EXPECT_TRUE(old->isDestroyed());
    // The old cards must have left the manager's children by now, or there would be 64. The frames
    // run afterwards show that no second build is waiting to happen.
    EXPECT_EQ(deck.node().children().size(), 32u);
    eng::runFrames(world, clock, 2);
    EXPECT_EQ(deck.CardDeck().size(), 32u);
}

// ClearDeck destroys what is still in the list, so taking a card off the list is what keeps a
// dealt card alive.
TEST_F(Deck, DealtCardsStayWhenTheDeckIsCleared) {
    DeckManager& deck = startGameScene();
    CardList& list = deck.CardDeck();
    eng::Node* dealt = list.back();
    list.pop_back();
    deck.ClearDeck();
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(dealt->isDestroyed());
    deck.ClearDeck();  // nothing left: does nothing
    EXPECT_TRUE(list.empty());
}

TEST_F(Deck, EventWithoutSubscriberIsHarmless) {
    // The event is shared by the whole test program, so a zero count also shows that counters from
    // earlier tests have unsubscribed.
    EXPECT_EQ(DeckManager::DeckInitCompleteEvent.subscriberCount(), 0u);
    DeckManager::DeckInitCompleteEvent.raise();
    EXPECT_EQ(startGameScene().CardDeck().size(), 32u);
}

TEST_F(Deck, NoGameScreenGivesTheHookNothing) {
    world.registerScene("Bare", [this](eng::World& w) { buildGameScene(w, false); });
    world.loadSceneNow("Bare");
    eng::runFrames(world, clock, 1);
    EXPECT_EQ(DeckManager::Instance().CardDeck().size(), 32u);
    EXPECT_EQ(gameScreens, (std::set<eng::Node*>{nullptr}));
}

// Loading the scene a second time creates another DeckManager, which must give way to the first
// while a new deck is still built. The card taken off the list checks that cards outside the deck
// are cleaned up as well.
TEST_F(Deck, EnteringTheGameSceneAgainBuildsAFreshDeck) {
    EventCounter events;
    DeckManager& deck = startGameScene();
    CardList& list = deck.CardDeck();
    eng::Node* inHand = list.back();  // left on the table in the middle of a hand
    list.pop_back();
    // The token tells whether the card still lives without touching the node, which may be gone
    // after the scene change.
    const auto handLife = inHand->lifeToken();

    world.loadSceneNow("TitleScene");
    eng::runFrames(world, clock, 2);
    world.loadSceneNow("GameScene");
    eng::runFrames(world, clock, 2);

    EXPECT_EQ(scenesBuilt, 2);
    EXPECT_EQ(&DeckManager::Instance(), &deck) << "the first manager stays in charge";
    // One event per entry into the scene: the surplus manager must not raise a third.
    EXPECT_EQ(events.raised, 2);
    EXPECT_TRUE(handLife.expired()) << "cards of the left hand are gone";
    ASSERT_EQ(deck.CardDeck().size(), 32u);
    // Exactly 32 children means that the card left in the hand is not still hanging under the
    // surviving manager.
    EXPECT_EQ(deck.node().children().size(), 32u);
    const eng::Vec3 p = deck.CardDeck().front()->position();
    EXPECT_NEAR(p.x, 0.5f, 1e-5f);
}

// With no scene loaded, Instance() makes its own node and manager. That manager has no card
// template, so start must log something, leave the deck empty and raise no event.
TEST(DeckManagerOnDemand, WithoutTemplateBuildsNothing) {
    eng::World world;
    eng::VirtualClock clock;
    EventCounter events;
    eng::LogCapture log;
    DeckManager& deck = DeckManager::Instance();
    EXPECT_EQ(deck.node().name(), "DeckManager");
    EXPECT_EQ(DeckManager::SharedInstance(), &deck);
    eng::runFrames(world, clock, 2);
    EXPECT_TRUE(deck.CardDeck().empty());
    EXPECT_EQ(events.raised, 0);
    EXPECT_FALSE(log.lines().empty());
}

TEST(DeckManagerOnDemand, SecondManagerRemovesItself) {
    eng::World world;
    DeckManager& first = DeckManager::Instance();
    eng::Node& other = world.createNode("Other");
    other.addComponent<DeckManager>();
    // The whole node goes, not just the surplus component, and it goes during addComponent, before
    // a frame has run. The reference addComponent returns is therefore left unused.
    EXPECT_TRUE(other.isDestroyed());
    EXPECT_EQ(DeckManager::SharedInstance(), &first);
}

}  // namespace
