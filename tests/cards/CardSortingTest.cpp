// sortList with each comparer: the exact outcomes the computer seats and trick winner use.
#include <gtest/gtest.h>

#include "CardFixture.h"
#include "cards/CardSorting.h"
#include "cards/Meld.h"

namespace {

using Codes = std::vector<std::string>;

struct SortCase {
    Codes input;
    Codes expected;
};

TEST(SortList, Rank29Cases) {
    const SortCase cases[] = {
        {{"7H", "JH"}, {"JH", "7H"}},
        {{"7H", "JS"}, {"7H", "JS"}},
        // three entries: the outer pair is compared directly across the Spade
        {{"7H", "9S", "AH"}, {"AH", "9S", "7H"}},
        // four entries: runs only, nothing passes another suit
        {{"7H", "9S", "AH", "8C"}, {"7H", "9S", "AH", "8C"}},
        {{"TD", "JD", "7C", "9C", "AD"}, {"JD", "TD", "9C", "7C", "AD"}},
        {{"7S", "QS", "8S", "JS", "AS", "9S", "KS", "TS"},
         {"JS", "9S", "AS", "TS", "KS", "QS", "8S", "7S"}},
        {{}, {}},
        {{"KD"}, {"KD"}},
    };
    for (const SortCase& c : cases) {
        CardFactory f;
        CardList list = f.hand(c.input);
        sortList(list, CardRank29Sort{});
        EXPECT_EQ(codesOf(list), c.expected);
    }
}

TEST(SortList, SuitSortGroupsClubsFirst) {
    CardFactory f;
    // Four entries keep same-suit cards in order.
    eng::Node* heartA = f.make("7H");
    eng::Node* club = f.make("8C");
    eng::Node* spade = f.make("9S");
    eng::Node* heartB = f.make("KH");
    CardList four{heartA, club, spade, heartB};
    sortList(four, CardSuitSort{});
    EXPECT_EQ(four, (CardList{club, spade, heartA, heartB}));

    // Three entries: the two hearts swap.
    CardList three{heartA, heartB, club};
    sortList(three, CardSuitSort{});
    EXPECT_EQ(three, (CardList{club, heartB, heartA}));

    // Two entries of one suit stay; two of different suits order by suit.
    CardList pair{heartA, heartB};
    sortList(pair, CardSuitSort{});
    EXPECT_EQ(pair, (CardList{heartA, heartB}));
    CardList mixed{spade, club};
    sortList(mixed, CardSuitSort{});
    EXPECT_EQ(mixed, (CardList{club, spade}));
}

TEST(SortList, LongListsStayStable) {
    // Past sixteen entries the order is still runs-only and stable.
    CardFactory f;
    CardList list;
    const Codes pattern{"7H", "JH", "9S", "8C"};
    for (int i = 0; i < 5; ++i)
        for (const auto& c : pattern) list.push_back(f.make(c));
    CardList sorted = list;
    sortList(sorted, CardRank29Sort{});
    ASSERT_EQ(sorted.size(), 20u);
    for (std::size_t i = 0; i < 20; i += 4) {
        EXPECT_EQ(sorted[i], list[i + 1]);
        EXPECT_EQ(sorted[i + 1], list[i]);
        EXPECT_EQ(sorted[i + 2], list[i + 2]);
    }
}

TEST(SortList, PlayerToCardTrick) {
    CardFactory f;
    std::vector<PlayerToCard> hearts{
        {0, f.make("7H")}, {3, f.make("AH")}, {2, f.make("JH")}, {1, f.make("9H")}};
    sortList(hearts, PlayerToCardSort{});
    EXPECT_EQ(hearts[0].mID, 2);
    EXPECT_EQ(hearts[0].mCard->name(), "JH");
    EXPECT_EQ(hearts[1].mCard->name(), "9H");

    std::vector<PlayerToCard> mixed{
        {0, f.make("7H")}, {3, f.make("9S")}, {2, f.make("AH")}, {1, f.make("8C")}};
    sortList(mixed, PlayerToCardSort{});
    EXPECT_EQ(mixed[0].mID, 0);
    EXPECT_EQ(mixed[0].mCard->name(), "7H");
}

TEST(Comparers, MissingEntriesAreEqual) {
    CardFactory f;
    eng::Node* jack = f.make("JH");
    EXPECT_EQ(CardRank29Sort::Compare(nullptr, jack), 0);
    EXPECT_EQ(CardRank29Sort::Compare(jack, nullptr), 0);
    PlayerToCard entry(0, jack);
    EXPECT_EQ(PlayerToCardSort::Compare(&entry, nullptr), 0);
    EXPECT_EQ(CardSuitSort::Compare(f.make("7C"), jack), -1);
    EXPECT_EQ(CardSuitSort::Compare(jack, f.make("7C")), 1);
}

TEST(MeldTest, RemoveAbsentAndLiveList) {
    CardFactory f;
    Meld meld;
    CardList& cards = meld.getCards();
    eng::Node* a = f.make("7H");
    eng::Node* b = f.make("8H");
    meld.addCard(a);
    meld.addCard(b);
    meld.removeCard(f.make("9H"));
    EXPECT_EQ(cards, (CardList{a, b}));
    meld.addCard(a);
    meld.removeCard(a);  // the first occurrence only
    EXPECT_EQ(cards, (CardList{b, a}));
}

}  // namespace
