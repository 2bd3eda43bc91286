// A card thought about elsewhere (a browser's worker) is not waited for: the table goes on
// drawing frames until the answer comes, then plays exactly the card that came; a hint's card
// is lit when it comes.
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <vector>

#include "TableFixture.h"
#include "cards/RulesCard.h"
#include "interaction/SceneNames.h"
#include "platform/Clock.h"
#include "platform/World.h"
#include "table/Autopilot.h"
#include "table/CardThinker.h"
#include "table/GamePlayScript.h"
#include "table/GameScene.h"
#include "table/HintGiver.h"
#include "table/SeatLevels.h"

namespace {

// Holds every request until the test answers it.
class HeldThinker : public CardThinker {
  public:
    std::future<rules::Card> think(ai::Level, ai::SeatView view, std::uint64_t) override {
        views.push_back(std::move(view));
        promises.emplace_back();
        return promises.back().get_future();
    }
    std::vector<ai::SeatView> views;
    std::vector<std::promise<rules::Card>> promises;
};

std::vector<rules::Card> handOf(GamePlayScript& table, int seat) {
    std::vector<rules::Card> cards;
    for (eng::Node* card : table.player(seat).getCards()) cards.push_back(rulesCard(card));
    return cards;
}

TEST(CardThinker, TheTableWaitsInFramesForTheAnswerAndPlaysTheCardThatCame) {
    eng::World world;
    world.random().seed(5);
    registerGameScene(world);
    SeatLevels levels;
    levels.fixed = {ai::Level::Strong, ai::Level::Strong, ai::Level::Strong, ai::Level::Strong};
    world.provide<SeatLevels>(&levels);
    HeldThinker thinker;
    world.provide<CardThinker>(&thinker);
    Autopilot::Options o;
    o.user = Autopilot::User::Computer;
    eng::Node& pilot = world.createNode("Autopilot");
    pilot.dontDestroyOnLoad();
    pilot.addComponent<Autopilot>(o);
    world.loadSceneNow(SceneNames::GAME);
    eng::VirtualClock clock(1.0 / 60.0, true);
    ASSERT_TRUE(eng::runUntil(
        world, clock, [&] { return !thinker.views.empty(); }, 600));

    GamePlayScript* table = world.findComponent<GamePlayScript>();
    ASSERT_NE(table, nullptr);
    const ai::SeatView asked = thinker.views.front();
    const std::vector<rules::Card> before = handOf(*table, asked.seat);
    // Long past the card's due time, frames go on and the seat has played nothing.
    const std::uint64_t framesBefore = world.frameCount();
    eng::runFor(world, clock, 5.0);
    EXPECT_GT(world.frameCount(), framesBefore + 200);
    EXPECT_EQ(handOf(*table, asked.seat), before);

    // The last card it may play: not what the table would have chosen for it by itself.
    rules::Card given;
    for (rules::Card c : asked.legal()) given = c;
    thinker.promises.front().set_value(given);
    ASSERT_TRUE(eng::runUntil(
        world, clock, [&] { return handOf(*table, asked.seat).size() < before.size(); }, 2.0));
    const std::vector<rules::Card> after = handOf(*table, asked.seat);
    ASSERT_EQ(after.size() + 1, before.size());
    EXPECT_EQ(std::count(after.begin(), after.end(), given), 0);
}

class HintElsewhere : public TableFixture {
  protected:
    // The user's turn to play, the autopilot gone.
    void reachOurTurn() {
        start();
        Autopilot& pilot = autopilot(20);
        ASSERT_TRUE(run([&] { return userTurn(); }, 3000));
        pilot.node().destroyImmediate();
        world.provide<CardThinker>(&thinker);
        hint = world.findComponent<HintGiver>();
        ASSERT_NE(hint, nullptr);
    }
    rules::Card lastLegal() const {
        rules::Card card;
        for (rules::Card c : thinker.views.front().legal()) card = c;
        return card;
    }
    HeldThinker thinker;
    HintGiver* hint = nullptr;
};

TEST_F(HintElsewhere, TheCardIsLitOnlyOnceItHasComeAndItIsTheOneThatCame) {
    reachOurTurn();
    ASSERT_TRUE(hint->giveHint());
    ASSERT_EQ(thinker.views.size(), 1u);
    EXPECT_EQ(thinker.views.front().seat, 0);
    eng::runFrames(world, clock, 30);
    EXPECT_EQ(hint->hinted(), nullptr);
    EXPECT_FALSE(shown("HintMark"));

    const rules::Card given = lastLegal();
    thinker.promises.front().set_value(given);
    eng::runFrames(world, clock, 1);
    ASSERT_NE(hint->hinted(), nullptr);
    EXPECT_EQ(rulesCard(hint->hinted()), given);
    EXPECT_TRUE(shown("HintMark"));
}

TEST_F(HintElsewhere, ACardThatComesAfterTheTurnHasGoneIsNotLit) {
    reachOurTurn();
    ASSERT_TRUE(hint->giveHint());
    const rules::Card given = lastLegal();
    // The user plays another card before the answer comes.
    for (eng::Node* card : table().player(0).getCards())
        if (rulesCard(card) != given && thinker.views.front().legal().contains(rulesCard(card))) {
            gesture(card, {0, 0.2f - card->position().y});
            break;
        }
    ASSERT_FALSE(userTurn());
    thinker.promises.front().set_value(given);
    eng::runFrames(world, clock, 5);
    EXPECT_EQ(hint->hinted(), nullptr);
    EXPECT_FALSE(shown("HintMark"));
}

}  // namespace
