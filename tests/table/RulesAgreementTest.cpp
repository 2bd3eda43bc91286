// The pure rules against the table over many simulated hands: the deal, the cards each seat
// may play, the trick winners, the points and the scores agree with the table and with the
// procedures the table used before it asked the rules (kept here as the reference).
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cards/CardSorting.h"
#include "cards/RulesCard.h"
#include "interaction/SceneNames.h"
#include "platform/Clock.h"
#include "platform/World.h"
#include "rules/Deal.h"
#include "rules/FollowSuit.h"
#include "rules/Scoring.h"
#include "table/Autopilot.h"
#include "table/GamePlayScript.h"
#include "table/GameScene.h"
#include "table/GameSceneNames.h"
#include "table/TableObserver.h"

namespace {

// The trick winner found as the table found it: the trick ordered with sortList and
// PlayerToCardSort, then the first trump, else the first card of the suit led.
int referenceWinner(const std::vector<PlayerToCard>& trick, bool revealed, Card::SUIT trump) {
    // Sorts a copy, because the trick itself must stay in the order of play: its first card gives
    // the suit led.
    std::vector<PlayerToCard> ordered = trick;
    sortList(ordered, PlayerToCardSort{});
    // The seat with the best card of one suit, or nothing if the trick has no card of that suit.
    auto firstOf = [&](Card::SUIT suit) -> std::optional<int> {
        std::vector<PlayerToCard> of;
        for (const PlayerToCard& e : ordered)
            if (cardOf(e.mCard).suit() == suit) of.push_back(e);
        if (of.size() > 1) sortList(of, PlayerToCardSort{});
        if (of.empty()) return std::nullopt;
        return of.front().mID;
    };
    // With the trump still hidden, the comparator alone decides: whatever it puts first wins, and
    // the trump suit is not looked at.
    if (!revealed) return ordered.front().mID;
    // Once revealed, any trump beats the suit led: with hearts led and clubs trump, a lone club_7
    // wins over heart_jack. Without a trump the search falls to the suit led, which can't come
    // back empty since the leading card is of that suit.
    if (auto w = firstOf(trump)) return *w;
    return *firstOf(cardOf(trick.front().mCard).suit());
}

// Counts 7 points a suit and 28 for the full pack; kings, queens and the low cards add nothing.
int referencePoints(const CardList& cards) {
    int points = 0;
    for (eng::Node* card : cards) switch (cardOf(card).rank()) {
            case Card::RANK::Jack:
                points += 3;
                break;
            case Card::RANK::Nine:
                points += 2;
                break;
            case Card::RANK::Ace:
            case Card::RANK::Ten:
                points += 1;
                break;
            default:
                break;
        }
    return points;
}

// Checks the table from inside its own callbacks. The deck and score noted in onDeckReady are the
// base for the deal and scoring checks later in the same hand, so that callback has to come first
// in each hand.
class AgreementChecker : public TableObserver {
  public:
    void onDeckReady(GamePlayScript& t) override {
        for (std::size_t i = 0; i < mDeck.size(); ++i) mDeck[i] = rulesCard((*t.mCards)[i]);
        // The scores have already moved when onHandScored is called, so the old ones must be kept
        // from here.
        mScoreBefore = {t.mOurScore, t.mTheirScore};
    }
    void onHalfDealt(GamePlayScript& t, bool first) override {
        // dealHands gives out the whole deck, so there is nothing to compare until the second half
        // is dealt.
        if (first) return;
        const rules::DealtHands dealt = rules::dealHands(mDeck);
        for (int seat = 0; seat < 4; ++seat) {
            const CardList& hand = t.player(seat).getCards();
            std::vector<rules::Card> expected(dealt[seat].begin(), dealt[seat].end());
            std::vector<rules::Card> actual;
            for (eng::Node* card : hand) actual.push_back(rulesCard(card));
            // The user's hand is laid out by suit after the first half; the others keep
            // their deal order.
            if (seat == 0) {
                // Both sides are sorted for the user, which checks the cards but not their places;
                // the other three seats are compared in deal order.
                std::sort(expected.begin(), expected.end());
                std::sort(actual.begin(), actual.end());
            }
            EXPECT_EQ(actual, expected) << "seat " << seat;
        }
    }
    void onCardCounted(GamePlayScript& t, int seat, eng::Node* card) override {
        ++cards;
        // The card has left the hand; the trick already holds it.
        CardList before = t.player(seat).getCards();
        before.push_back(card);
        // The card just played is already in the trick, so a trick of one means this seat is
        // leading. Then led is null, holdsLed stays false, and the short-circuit tests below never
        // read the suit of a null card.
        const bool leading = t.mPlayerToCardMap.size() == 1;
        eng::Node* led = leading ? nullptr : t.mPlayerToCardMap.front().mCard;
        bool holdsLed = false;
        for (eng::Node* c : before) holdsLed |= led && cardOf(c).suit() == cardOf(led).suit();
        const bool referenceAllows = !holdsLed || cardOf(card).suit() == cardOf(led).suit();
        const rules::CardSet legal = rules::legalPlays(
            rulesCards(before), led ? std::optional(rulesCard(led).suit()) : std::nullopt);
        EXPECT_TRUE(referenceAllows) << "seat " << seat << " played " << card->name();
        EXPECT_TRUE(legal.contains(rulesCard(card))) << "seat " << seat << " " << card->name();
        // Every card the reference allows, and no other, is in the legal set.
        for (eng::Node* c : before) {
            const bool allowed = !holdsLed || cardOf(c).suit() == cardOf(led).suit();
            // Equality in both directions: a legal card missing from the set fails as well as a
            // forbidden one in it.
            EXPECT_EQ(legal.contains(rulesCard(c)), allowed) << c->name();
        }
        // Cards played and cards still held must make 32: after the first card of a hand, 31 are
        // held and 1 is on record.
        EXPECT_EQ(t.record().played().size(), 32 - remainingCards(t));
    }
    void onTrickTaken(GamePlayScript& t, int winner) override {
        ++tricks;
        EXPECT_EQ(referenceWinner(t.mPlayerToCardMap, t.mIsTrumpAnnounced, t.mTrumpSuit), winner);
        rules::Trick trick(t.mPlayerToCardMap.front().mID);
        for (const PlayerToCard& e : t.mPlayerToCardMap) trick.add(rulesCard(e.mCard));
        // The two checks below read back(), which is not allowed on an empty list; the assertion
        // leaves this callback before they run.
        ASSERT_FALSE(t.record().tricks.empty());
        EXPECT_EQ(t.record().tricks.back().trick, trick);
        EXPECT_EQ(t.record().tricks.back().winner, winner);
        if (t.mIsTrumpAnnounced) {
            EXPECT_EQ(t.record().trump, rulesSuit(t.mTrumpSuit));
        }
    }
    void onTrumpRevealed(GamePlayScript& t, int seat) override {
        // The first dropped card gives the suit led, and the rules must agree that this seat's
        // hand, as it stands at the reveal, allows one.
        EXPECT_TRUE(rules::revealsTrump(rulesCards(t.player(seat).getCards()),
                                        rulesCard(t.mDroppedCards.front()).suit(), false));
    }
    void onHandScored(GamePlayScript& t, const std::string& result) override {
        ++hands;
        // The points are worked out three ways: the table's own count, the reference count over
        // the won cards, and the public record.
        const std::array<int, 4> taken = t.record().pointsTaken();
        for (int seat = 0; seat < 4; ++seat) {
            EXPECT_EQ(t.player(seat).getCurrentPoints(),
                      referencePoints(t.player(seat).trickCards()));
            EXPECT_EQ(t.player(seat).getCurrentPoints(), taken[seat]);
        }
        // The scoring as described for the table: only the bidding side's score moves.
        const bool ours = t.mHighestBidder % 2 == 0;
        const int made = ours ? taken[0] + taken[2] : taken[1] + taken[3];
        // Taking all 28 is tested first, so it earns 2 whatever the bid. With a bid of 17, 17
        // points earn 1 and 16 lose 1.
        const int change = made == 28 ? 2 : made < t.mCurrentBid ? -1 : 1;
        rules::MatchScore expected = mScoreBefore;
        (ours ? expected.ours : expected.theirs) += change;
        EXPECT_EQ(rules::MatchScore({t.mOurScore, t.mTheirScore}), expected);
        std::string expectedResult;
        // Six points up or six down ends the match, for either side: ours going from 5 to 6 wins,
        // theirs going from -5 to -6 wins too. An empty text means the match goes on, and such a
        // hand is not added to matches.
        if (expected.ours >= 6)
            expectedResult = "Congrats! You won";
        else if (expected.ours <= -6 || expected.theirs >= 6)
            expectedResult = "Sorry! You Lost!";
        else if (expected.theirs <= -6)
            expectedResult = "Congrats! You won";
        EXPECT_EQ(result, expectedResult);
        EXPECT_EQ(t.record().bidder, t.mHighestBidder);
        EXPECT_EQ(t.record().bid, t.mCurrentBid);
        if (!expectedResult.empty()) ++matches;
    }

    // Totals over the whole run; the test checks them at the end, so a callback that was never
    // made can't pass unnoticed.
    int hands = 0, matches = 0, tricks = 0, cards = 0;

  private:
    static int remainingCards(GamePlayScript& t) {
        int n = 0;
        for (int seat = 0; seat < 4; ++seat) n += int(t.player(seat).getCards().size());
        return n;
    }
    rules::Deck mDeck{};
    rules::MatchScore mScoreBefore;
};

struct Run {
    Autopilot::User user;
    std::uint64_t seed;
};

class RulesAgreement : public ::testing::TestWithParam<Run> {};

TEST_P(RulesAgreement, TheRulesAndTheTableAgreeOverManyHands) {
    constexpr int kHands = 500;
    eng::World world;
    world.random().seed(GetParam().seed);
    registerGameScene(world);
    AgreementChecker checker;
    // The checker is provided before the scene is loaded, so that the table can find it from its
    // first deal.
    world.provide<TableObserver>(&checker);
    Autopilot::Options o;
    o.user = GetParam().user;
    o.think = 0.05;
    o.seed = GetParam().seed + 1;
    eng::Node& pilot = world.createNode("Autopilot");
    pilot.dontDestroyOnLoad();
    pilot.addComponent<Autopilot>(o);
    world.loadSceneNow(SceneNames::GAME);
    eng::VirtualClock clock(1.0 / 60.0, true);
    // Stops at the first failed check too, so one disagreement is not repeated over hundreds of
    // hands.
    ASSERT_TRUE(eng::runUntil(
        world, clock, [&] { return checker.hands >= kHands || HasFailure(); }, 1e6));
    // Exact totals, 500 * 8 = 4000 tricks and 500 * 32 = 16000 cards: no callback may be missed or
    // doubled, and the run must stop before a card of the next hand is counted.
    EXPECT_EQ(checker.tricks, kHands * 8);
    EXPECT_EQ(checker.cards, kHands * 32);
    // At least one match must have ended, or the win and loss texts would not have been tested.
    EXPECT_GT(checker.matches, 0);
}

INSTANTIATE_TEST_SUITE_P(Users, RulesAgreement,
                         ::testing::Values(Run{Autopilot::User::Random, 3},
                                           Run{Autopilot::User::Computer, 4}),
                         [](const auto& info) {
                             return info.param.user == Autopilot::User::Random
                                        ? std::string("RandomUser")
                                        : std::string("ComputerUser");
                         });

}  // namespace
