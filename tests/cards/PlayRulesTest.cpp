// The computer seats' choice of card: leading, following, and not being able to follow.
#include <gtest/gtest.h>

#include "CardFixture.h"
#include "players/Player.h"
#include "players/TwentryNine.h"

namespace {

struct LeadCase {
    std::vector<std::string> hand;
    std::string played;
};

TEST(PlayRules, LeadingCardByHandSize) {
    const LeadCase cases[] = {
        {{"7H", "JH", "9S", "AH", "8C", "KD", "QD", "TS"}, "JH"},
        {{"TS", "7H", "JH", "9S"}, "TS"},  // the Jack of Hearts is not in the first run
        {{"7H", "9S", "AH"}, "AH"},
        {{"KD", "JS"}, "KD"},
        {{"8C", "JC"}, "JC"},
        {{"QS"}, "QS"},
    };
    for (const LeadCase& c : cases) {
        CardFactory f;
        CardList hand = f.hand(c.hand);
        const CardList before = hand;
        eng::Node* played = TwentryNine::getThrowableCard(nullptr, hand, false);
        ASSERT_NE(played, nullptr);
        EXPECT_EQ(played->name(), c.played);
        EXPECT_EQ(hand, before) << "the hand keeps its order";
    }
}

TEST(PlayRules, LeadingWithNoCardsGivesNothing) {
    EXPECT_EQ(TwentryNine::getThrowableCard(nullptr, {}, true), nullptr);
}

struct FollowCase {
    std::string led;
    std::vector<std::string> hand;
    bool trumpRevealed;
    std::string played;  // "-" for nothing
};

TEST(PlayRules, Following) {
    const FollowCase cases[] = {
        {"KH", {"7H", "JH", "9S"}, false, "7H"},  // first of the suit, not the strongest
        {"KS", {"7H", "9S", "AH"}, false, "9S"},
        {"KH", {"7H", "9S", "AH"}, true, "7H"},
        {"KC", {"9S", "TS", "KD", "7D"}, true, "7D"},  // weakest of the last run
        {"KC", {"9S", "TS", "KD", "7D"}, false, "-"},  // the trump must be revealed first
        // three cards: the outer spades swap in the sorted copy, so the Nine goes, not the Jack
        {"8D", {"9S", "7H", "JS"}, true, "9S"},
    };
    for (const FollowCase& c : cases) {
        CardFactory f;
        eng::Node* led = f.make(c.led);
        CardList hand = f.hand(c.hand);
        eng::Node* played = TwentryNine::getThrowableCard(led, hand, c.trumpRevealed);
        EXPECT_EQ(played ? played->name() : "-", c.played) << c.led;
    }
}

TEST(PlayRules, PlayerAppliesRulesToItsHand) {
    CardFactory f;
    Player p(2, "Riru");
    for (eng::Node* c : f.hand({"TS", "7H", "JH", "9S"})) p.addCard(c);
    EXPECT_EQ(p.getThrowCard(nullptr, false)->name(), "TS");
    EXPECT_EQ(p.getThrowCard(f.make("AD"), false), nullptr);
    EXPECT_EQ(p.getThrowCard(f.make("AD"), true)->name(), "9S");
    EXPECT_EQ(p.getCards().size(), 4u);
}

}  // namespace
