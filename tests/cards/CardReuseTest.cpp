// Cards of an ended hand taken out of play and made into the next deck: to everything in the
// scene they are destroyed cards and new ones, down to their callbacks, pending work, touches
// and every drawn detail.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/CardAtlas.h"
#include "cards/CardManager.h"
#include "cards/CardTemplate.h"
#include "cards/DeckManager.h"
#include "cards/ThemeManager.h"
#include "platform/Clock.h"
#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace {

// The interaction part the scene attaches to every card: logs its life and its touches.
class Probe : public eng::Component, public eng::PointerHandler {
  public:
    explicit Probe(std::vector<std::string>* log) : mLog(log) {}
    void awake() override { mLog->push_back("awake " + node().name()); }
    void onEnable() override { mLog->push_back("enable " + node().name()); }
    void onDisable() override { mLog->push_back("disable " + node().name()); }
    void onDestroy() override { mLog->push_back("destroy " + node().name()); }
    void onPointerPress(bool down) override {
        mLog->push_back(std::string(down ? "press " : "release ") + node().name());
    }
    bool touched = false;  // a fresh one never is

  private:
    std::vector<std::string>* mLog;
};

// Everything about a card that the scene can see or draw, one line per node.
std::string describe(const eng::Node& n) {
    std::ostringstream out;
    const eng::Vec3 p = n.localPosition(), r = n.localRotation(), s = n.localScale();
    out << n.name() << (n.activeSelf() ? " on" : " off") << " at " << p.x << "," << p.y << ","
        << p.z << " turned " << r.x << "," << r.y << "," << r.z << " scaled " << s.x << "," << s.y
        << " alpha " << n.alpha() << " parts";
    for (const auto& c : n.components()) {
        out << " " << c->exactType()->name() << (c->enabled() ? "" : "(off)");
        if (auto* w = dynamic_cast<const eng::Widget*>(c.get()))
            out << " depth " << w->depth << " size " << w->size.x << "x" << w->size.y;
        if (auto* sprite = dynamic_cast<const eng::Sprite*>(c.get()))
            out << " sprite " << sprite->spriteName;
        if (auto* image = dynamic_cast<const eng::Image*>(c.get()))
            out << " image " << image->resource;
        if (auto* card = dynamic_cast<const Card*>(c.get()))
            out << " card " << int(card->suit()) << "/" << int(card->rank()) << " depth "
                << card->mDepth << (card->IsFaceDown ? " down" : " up");
        if (auto* area = dynamic_cast<const eng::Collider*>(c.get()))
            out << " area " << area->size.x << "x" << area->size.y;
        if (auto* probe = dynamic_cast<const Probe*>(c.get()))
            out << (probe->touched ? " touched" : " untouched");
    }
    out << "\n";
    for (const eng::Node* child : n.children()) out << "  " << describe(*child);
    return out.str();
}

std::map<std::string, std::string> describeAll(const CardList& cards) {
    std::map<std::string, std::string> out;
    for (const eng::Node* c : cards) out[c->name()] = describe(*c);
    return out;
}

class CardReuse : public ::testing::Test {
  protected:
    CardReuse() {
        eng::Log::setQuiet(true);
        world.createNode("ThemeManager").addComponent<ThemeManager>().Set1CardFrontAtlas =
            &cardAtlas();
        eng::Node& screen = world.createNode("GameScreen");
        eng::Node& pos = screen.createChild("DeckPos");
        pos.setLocalPosition({0.5f, -0.3f, 0});
        DeckManager& d = world.createNode("DeckManager").addComponent<DeckManager>();
        d.CardTemplate = &buildCardTemplate(screen);
        d.mDeckInitialPos = &pos;
        d.mAttachCardComponents = [this](eng::Node& card, eng::Node*) {
            card.addComponent<Probe>(&log);
        };
        eng::runFrames(world, clock, 1);  // the first deck is built in start
        deck = &d;
    }

    // What the table does at the end of a hand: every card retired, then a new deck.
    void retireAllAndRebuild() {
        CardList& cards = deck->CardDeck();
        for (eng::Node* card : cards) deck->retireCard(card);
        cards.clear();
        deck->initDeck();
    }

    std::vector<std::string> log;  // outlives the world, whose end the probes log too
    eng::World world;
    eng::VirtualClock clock;
    DeckManager* deck = nullptr;
};

TEST_F(CardReuse, ARetiredDeckComesBackAsANewOneWithTheSameObjects) {
    std::vector<eng::Node*> before(deck->CardDeck().begin(), deck->CardDeck().end());
    std::vector<std::weak_ptr<void>> lives;
    for (eng::Node* c : before) lives.push_back(c->lifeToken());
    // Play with them as a hand does: faces up, moved, turned, dimmed, lifted, touched.
    CardManager& cards = CardManager::Instance();
    for (std::size_t i = 0; i < before.size(); ++i) {
        eng::Node* c = before[i];
        cardOf(c).IsFaceDown = i % 2 == 0;
        cards.SetCardDepth(c, int(i) * 5);
        cards.setCardEnabled(c, i % 3 == 0);
        cards.highlightCard(c, i % 4 == 0);
        c->setPosition({float(i) * 0.1f, 0.4f, 0});
        c->setRotation({0, 0, 30});
        c->getComponent<Probe>()->touched = true;
        c->child("symbol_center")->setLocalPosition({0.01f, 0.02f, 0});
    }
    log.clear();
    retireAllAndRebuild();

    const CardList& after = deck->CardDeck();
    ASSERT_EQ(after.size(), 32u);
    std::vector<eng::Node*> sortedBefore = before, sortedAfter(after.begin(), after.end());
    std::sort(sortedBefore.begin(), sortedBefore.end());
    std::sort(sortedAfter.begin(), sortedAfter.end());
    EXPECT_EQ(sortedAfter, sortedBefore) << "no card object was built anew";
    for (const auto& life : lives) EXPECT_TRUE(life.expired()) << "the old cards' lives ended";
    // The old interaction parts were disabled and destroyed, new ones built and woken.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.rfind("destroy ", 0) == 0; }),
              32);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.rfind("awake ", 0) == 0; }),
              32);
    // Children in build order, as new cards would be.
    std::vector<std::string> order;
    for (const eng::Node* c : deck->node().children()) order.push_back(c->name());
    ASSERT_EQ(order.size(), 32u);
    EXPECT_EQ(order.front(), "heart_ace");
    EXPECT_EQ(order.back(), "club_king");

    // Every detail as in a deck built from scratch (ClearDeck destroys, the build clones).
    const auto renewed = describeAll(after);
    deck->initDeck();
    for (const eng::Node* c : deck->CardDeck())
        EXPECT_EQ(std::count(sortedBefore.begin(), sortedBefore.end(), c), 0);
    EXPECT_EQ(describeAll(deck->CardDeck()), renewed);
}

TEST_F(CardReuse, ACardThatNoLongerMatchesTheTemplateIsBuiltAnew) {
    struct Change {
        const char* what;
        void (*apply)(eng::Node& card);
    };
    const Change changes[] = {
        {"a child more", [](eng::Node& c) { c.createChild("sticker"); }},
        {"a layer less", [](eng::Node& c) { c.child("overlay")->destroyImmediate(); }},
        {"a layer renamed", [](eng::Node& c) { c.child("Number")->setName("Numeral"); }},
        {"layers reordered", [](eng::Node& c) { c.child("CardBack")->setAsLastSibling(); }},
        {"a drawn part more on a layer",
         [](eng::Node& c) { c.child("Number")->addComponent<eng::Label>(); }},
    };
    for (const Change& change : changes) {
        eng::Node* changed = deck->CardDeck().front();
        change.apply(*changed);
        retireAllAndRebuild();
        EXPECT_TRUE(changed->isDestroyed()) << change.what;
        const CardList& after = deck->CardDeck();
        ASSERT_EQ(after.size(), 32u) << change.what;
        EXPECT_EQ(std::count(after.begin(), after.end(), changed), 0) << change.what;
        const auto renewed = describeAll(after);
        deck->initDeck();  // from scratch
        EXPECT_EQ(describeAll(deck->CardDeck()), renewed) << change.what;
    }
}

TEST_F(CardReuse, WorkPendingOnARetiredCardNeverReachesItsSuccessor) {
    eng::Collider* top = world.hitTest({0.5f, -0.3f});  // the deck lies stacked
    ASSERT_NE(top, nullptr);
    eng::Node* card = &top->node();
    bool tweenEnded = false, callRan = false;
    world.tweenPosition(*card, {0.9f, 0.9f, 0}, 0.5).setOnComplete([&] { tweenEnded = true; });
    card->getComponent<Probe>()->invoke([&] { callRan = true; }, 0.2);
    // A touch goes down on the card and is still held when the hand ends.
    const eng::Vec2 at = world.worldToScreen({card->position().x, card->position().y});
    world.input().queuePointer({1, eng::PointerPhase::Down, at});
    eng::runFrames(world, clock, 1);
    ASSERT_NE(std::find(log.begin(), log.end(), "press " + card->name()), log.end())
        << "the touch must land on a card";

    retireAllAndRebuild();
    log.clear();
    world.input().queuePointer({1, eng::PointerPhase::Up, at});
    eng::runFor(world, clock, 1.0);
    EXPECT_FALSE(tweenEnded);
    EXPECT_FALSE(callRan);
    EXPECT_TRUE(log.empty()) << "the release reached a new card: " << log.front();
    const eng::Vec3 p = card->position();
    EXPECT_NEAR(p.x, 0.5f, 1e-5f) << "the old flight moved a new card";
    EXPECT_NEAR(p.y, -0.3f, 1e-5f);
}

TEST_F(CardReuse, LeavingTheTableDestroysRetiredCardsToo) {
    eng::Node* card = deck->CardDeck().front();
    deck->retireCard(card);
    deck->CardDeck().erase(deck->CardDeck().begin());
    EXPECT_FALSE(card->activeInHierarchy()) << "a retired card is neither drawn nor touched";
    deck->destroyBuiltCards();
    EXPECT_TRUE(card->isDestroyed());
    EXPECT_TRUE(deck->node().children().empty());
}

}  // namespace
