// Trick play: the winner rule, which of the user's cards are playable, how hands close up
// after a card leaves, where played cards lie, and the seat point labels.
#include "table/TableFixture.h"

namespace {

using TrickTest = TableFixture;

// One finished trick and the seat expected to win it. `name` becomes the suffix of the generated
// test's name, so it must be unique and hold only letters, digits or underscores.
struct WinnerCase {
    const char* name;
    std::vector<std::pair<int, std::string>> plays;  // in playing order; the first leads
    Card::SUIT trump;
    bool revealed;
    int winner;
};

// TableFixture already supplies the gtest base class, so only the parameter interface is mixed in;
// TestWithParam would bring in a second one.
class TrickWinnerTest : public TableFixture, public ::testing::WithParamInterface<WinnerCase> {};

// Builds the trick by writing the table's own fields instead of playing it, so the winner rule is
// checked apart from bidding, turns and timing.
TEST_P(TrickWinnerTest, FindsTheWinner) {
    const WinnerCase& c = GetParam();
    start();
    ASSERT_TRUE(run([&] { return table().hasPlayers(); }));
    GamePlayScript& t = table();
    for (const auto& [seat, code] : c.plays) {
        eng::Node* card = node(cardName(code));
        ASSERT_NE(card, nullptr) << code;
        // This must come before the emplace: the map is empty only for the leader, so
        // mDroppedCards ends up holding just the card that was led.
        if (t.mPlayerToCardMap.empty()) t.mDroppedCards = {card};
        t.mPlayerToCardMap.emplace_back(seat, card);
    }
    t.mTrumpSuit = c.trump;
    t.mIsTrumpAnnounced = c.revealed;
    EXPECT_EQ(t.getTrickWinningPlayer().mID, c.winner);
}

// Seats run downward with 0 wrapping to 3, as in play. In the first case the nine of hearts
// outranks ace, king and seven, so seat 3 wins; in the second, seat 3's seven of clubs beats even
// the jack of hearts because clubs are revealed trumps.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrickWinnerTest,
    ::testing::Values(WinnerCase{"HiddenTrumpHighestOfTheSuitLed",
                                 {{0, "KH"}, {3, "9H"}, {2, "AH"}, {1, "7H"}},
                                 Card::SUIT::Club,
                                 false,
                                 3},
                      WinnerCase{"TrumpBeatsTheSuitLed",
                                 {{1, "JH"}, {0, "9H"}, {3, "7C"}, {2, "AH"}},
                                 Card::SUIT::Club,
                                 true,
                                 3},
                      WinnerCase{"JackOfTrumpsBeatsNineOfTrumps",
                                 {{2, "AS"}, {1, "9D"}, {0, "JD"}, {3, "KS"}},
                                 Card::SUIT::Diamond,
                                 true,
                                 0},
                      WinnerCase{"NoTrumpAfterTheRevealHighestOfSuitLedAndOffSuitNeverWins",
                                 {{0, "8S"}, {3, "JH"}, {2, "TS"}, {1, "JC"}},
                                 Card::SUIT::Diamond,
                                 true,
                                 2},
                      WinnerCase{"ASuitLedThatIsTrumpCountsAsTrump",
                                 {{3, "7C"}, {2, "8C"}, {1, "JH"}, {0, "QC"}},
                                 Card::SUIT::Club,
                                 true,
                                 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrickTest, TheUserLeadsWithEveryCardAndFollowsOnlyWithTheSuitLed) {
    // Dealer 1: the user bids first, takes the auction with 28 and leads.
    deal({"KH", "QH", "8H", "7C", "AH", "TS", "9D", "JC"},
         {"KS", "QS", "8S", "7S", "7H", "8C", "9C", "TC"}, {"KD", "QD", "8D", "7D"},
         {"9S", "KC", "QC", "8C"});
    dealer = 1;
    start();
    userBids(28);
    ASSERT_TRUE(runUntilShown(scene::kSuitChooser));
    press(scene::kSuitButtons[0]);
    ASSERT_TRUE(run([&] { return userTurn(); }));
    GamePlayScript& t = table();
    for (eng::Node* card : t.player(0).getCards())
        EXPECT_TRUE(card->getComponent<DragDropItemEx>()->mIsActive) << card->name();
    playUserCard("7C");
    // The whole hand is blocked (and dimmed) until the user's next turn.
    for (eng::Node* card : t.player(0).getCards()) {
        EXPECT_FALSE(card->getComponent<DragDropItemEx>()->mIsActive) << card->name();
        EXPECT_TRUE(card->child("overlay")->activeSelf()) << card->name();
    }
    // Which card is led now depends on the computer seats, so the expectation below is worked out
    // from the table rather than fixed. A null led card means the user leads and every card stays
    // playable.
    ASSERT_TRUE(run([&] { return userTurn(); }));
    // A club was led and won by a computer seat, or the user leads again: check either way.
    eng::Node* led = t.getDroppedCard();
    for (eng::Node* card : t.player(0).getCards()) {
        bool expected = true;
        if (led) {
            bool holds = false;
            for (eng::Node* c : t.player(0).getCards())
                holds |= cardOf(c).suit() == cardOf(led).suit();
            // A hand without the suit led may play anything; otherwise only that suit is active.
            // With 7C gone, a club lead leaves just JC playable.
            expected = !holds || cardOf(card).suit() == cardOf(led).suit();
        }
        EXPECT_EQ(card->getComponent<DragDropItemEx>()->mIsActive, expected) << card->name();
    }
}

TEST_F(TrickTest, PlayingTheFourthOfEightCardsClosesUpTheHandBehindIt) {
    deal({"KH", "QH", "8H", "7H"}, {"KS", "QS", "8S", "7S"}, {"KD", "QD", "8D", "7D"},
         {"KC", "QC", "8C", "7C"});
    dealer = 0;
    start();
    ASSERT_TRUE(runUntilShown(scene::kSuitChooser));
    press(scene::kSuitButtons[0]);
    ASSERT_TRUE(run([&] { return userTurn(); }));
    GamePlayScript& t = table();
    const CardList hand = t.player(0).getCards();
    ASSERT_EQ(hand.size(), 8u);
    // The leftmost card of a full hand lies on the seat's target, and the others follow to the
    // right at steps of 0.15.
    const float x0 = t.mPlayerTargets[0]->position().x;
    for (std::size_t i = 0; i < hand.size(); ++i)
        EXPECT_NEAR(hand[i]->position().x, x0 + 0.15f * float(i), 1e-4) << i;
    // The offset is taken from the card's own height, so the drag ends at y 0.2 wherever the hand
    // lies.
    gesture(hand[3], {0, 0.2f - hand[3]->position().y});
    ASSERT_EQ(t.player(0).getCards().size(), 7u);
    EXPECT_EQ(t.mPlayerToCardMap.front().mCard, hand[3]);
    // The four cards after it close up by one place, and the hand of seven is centred where
    // the hand of eight was.
    const CardList now = t.player(0).getCards();
    // Eight cards have their middle at x0 + 0.525, and seven reach 0.45 to either side of theirs,
    // so the new hand starts at x0 + 0.075. The cards before the gap therefore move 0.075 right
    // and those behind it 0.075 left.
    const float first = x0 + 0.15f * 3.5f - 0.15f * 3;
    for (std::size_t i = 0; i < now.size(); ++i) {
        EXPECT_EQ(now[i], hand[i < 3 ? i : i + 1]) << i;
        EXPECT_NEAR(now[i]->position().x, first + 0.15f * float(i), 1e-4) << i;
        // The drag component reports a location of its own, which has to follow the card to its
        // new place.
        EXPECT_NEAR(now[i]->getComponent<DragDropItemEx>()->currentLocation().x,
                    first + 0.15f * float(i), 1e-4)
            << i;
    }
    // The played card lies at 30 degrees on its way to seat 0's place.
    EXPECT_FLOAT_EQ(hand[3]->rotation().z, 30);
    // Time for the played card to reach its place; the angle is checked again afterwards because
    // the move must not turn it.
    runFor(0.35);
    EXPECT_NEAR(hand[3]->position().x, t.mDropTargets[0]->position().x, 1e-4);
    EXPECT_NEAR(hand[3]->position().y, t.mDropTargets[0]->position().y, 1e-4);
    EXPECT_FLOAT_EQ(hand[3]->rotation().z, 30);
}

TEST_F(TrickTest, TheUsersHandIsCentredAgainAsItShrinksAndSideSeatsCloseUpDownward) {
    deal({"KH", "QH", "8H", "7H"}, {"KS", "QS", "8S", "7S"}, {"KD", "QD", "8D", "7D"},
         {"KC", "QC", "8C", "7C"});
    dealer = 0;
    start();
    ASSERT_TRUE(runUntilShown(scene::kSuitChooser));
    press(scene::kSuitButtons[0]);
    ASSERT_TRUE(run([&] { return userTurn(); }));
    GamePlayScript& t = table();
    // Copies the coordinates, since the nodes themselves move in the calls that follow.
    auto positions = [](const CardList& cards) {
        std::vector<eng::Vec3> out;
        for (eng::Node* c : cards) out.push_back(c->position());
        return out;
    };
    const CardList hand = t.player(0).getCards();
    const auto before = positions(hand);
    // The user's hand keeps its spacing and its middle: without its first card the rest moves
    // half a place left, and without its last card too it is back where it was.
    t.repositionCardsAfterDrop(t.player(0), hand.front());
    for (std::size_t i = 1; i < hand.size(); ++i)
        EXPECT_NEAR(hand[i]->position().x, before[i].x - 0.075f, 1e-4) << i;
    t.repositionCardsAfterDrop(t.player(0), hand.back());
    // Six cards around the same middle start at x0 + 0.15, which is where the second card of eight
    // lay, so both shifts cancel out.
    for (std::size_t i = 1; i + 1 < hand.size(); ++i)
        EXPECT_NEAR(hand[i]->position().x, before[i].x, 1e-4) << i;

    const CardList side = t.player(1).getCards();
    const auto sideBefore = positions(side);
    // The call also takes the card out of the seat's list, hence seven cards afterwards. A side
    // hand is not centred again: the two cards before the gap stay, and each one behind it drops
    // by 0.08.
    t.repositionCardsAfterDrop(t.player(1), side[2]);
    const CardList sideNow = t.player(1).getCards();
    ASSERT_EQ(sideNow.size(), 7u);
    for (std::size_t i = 0; i < sideNow.size(); ++i) {
        const eng::Vec3 was = sideBefore[i < 2 ? i : i + 1];
        EXPECT_NEAR(sideNow[i]->position().x, was.x, 1e-5) << i;
        EXPECT_NEAR(sideNow[i]->position().y, was.y - (i < 2 ? 0 : 0.08f), 1e-5) << i;
    }
}

TEST_F(TrickTest, AWholeHandWinnersLeadNextAndThePointLabelsEndAt28) {
    start();
    autopilot();
    std::vector<float> computerAngles;
    // The condition doubles as a sampler: whenever four cards lie on the table it records the
    // angles of the computer seats' cards. One trick may be recorded many times, which is harmless
    // as only the range is checked. Seat 0 is left out because a card the user drags lies at 30
    // degrees, outside that range.
    ASSERT_TRUE(run(
        [&] {
            GamePlayScript& t = table();
            if (t.hasPlayers() && t.mPlayerToCardMap.size() == 4)
                for (const PlayerToCard& e : t.mPlayerToCardMap)
                    if (e.mID != 0) computerAngles.push_back(e.mCard->rotation().z);
            return !events.scoredAt.empty();
        },
        300));
    GamePlayScript& t = table();
    ASSERT_EQ(events.tricks.size(), 8u);
    EXPECT_EQ(events.tricks[0][0].first, t.mHighestBidder);
    // Each trick's first entry is its leader, who must be the winner of the trick before; the
    // first trick has none, so the highest bidder leads it.
    for (std::size_t i = 1; i < 8; ++i)
        EXPECT_EQ(events.tricks[i][0].first, events.trickWinners[i - 1]) << "trick " << i + 1;
    int sum = 0;
    for (int seat = 0; seat < 4; ++seat) {
        sum += std::stoi(t.mPlayerScores[seat]->text());
        EXPECT_EQ(t.mPlayerScores[seat]->text(), std::to_string(t.player(seat).getCurrentPoints()));
    }
    EXPECT_EQ(sum, 28);
    // Without any samples the loop below would pass having checked nothing.
    ASSERT_FALSE(computerAngles.empty());
    for (float a : computerAngles) {
        EXPECT_GE(a, -20.0f);
        EXPECT_LE(a, 19.0f);
        // The cast drops any fraction, so only whole degrees from -20 to 19 pass.
        EXPECT_EQ(a, float(int(a)));
    }
}

}  // namespace
