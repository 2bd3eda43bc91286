// The card's strength, points, texts and names.
#include <gtest/gtest.h>

#include "CardFixture.h"
#include "cards/Constants.h"

namespace {

// Checks the card model by its data alone, with no drawing involved. Cards come from CardFactory
// codes, which also set the playing strength through getRank29Value, so the first test covers that
// mapping and the points table together. The rows run from strongest to weakest: the jack has
// strength 8 and 3 points, the seven strength 1 and none, though their face ranks are 11 and 7.
TEST(CardModel, RanksStrengthAndPoints) {
    struct Row {
        const char* code;
        int rank;
        int rank29;
        int points;
    };
    const Row rows[] = {{"JH", 11, 8, 3}, {"9S", 9, 7, 2},  {"AD", 1, 6, 1}, {"TC", 10, 5, 1},
                        {"KH", 13, 4, 0}, {"QS", 12, 3, 0}, {"8D", 8, 2, 0}, {"7C", 7, 1, 0}};
    CardFactory f;
    for (const Row& r : rows) {
        Card& c = cardOf(f.make(r.code));
        EXPECT_EQ(static_cast<int>(c.rank()), r.rank) << r.code;
        EXPECT_EQ(static_cast<int>(c.rank29()), r.rank29) << r.code;
        EXPECT_EQ(Constants::CARD_RANK_TO_VALUE_MAP.at(c.rank29()), r.points) << r.code;
    }
}

// Ranks run from ace as 1 to king as 13, with 7 as the lowest number card, so 4 names no card. The
// strength lookup then falls back to King, while the texts come back empty instead of failing.
TEST(CardModel, UnknownRankGivesKingStrengthAndEmptyTexts) {
    EXPECT_EQ(Card::getRank29Value(static_cast<Card::RANK>(4)), Card::RANK_29::King);
    Card card;
    card.setRank(static_cast<Card::RANK>(4));
    card.setSuit(static_cast<Card::SUIT>(7));
    EXPECT_EQ(card.GetRankAsString(), "");
    EXPECT_EQ(card.GetSuitAsString(), "");
    EXPECT_EQ(card.GetCardColor(), "");
}

TEST(CardModel, TextsAndColours) {
    CardFactory f;
    struct Row {
        const char* code;
        const char* name;
        const char* colour;
    };
    const Row rows[] = {{"TC", "club_10", "black"},
                        {"AH", "heart_ace", "red"},
                        {"QS", "spade_queen", "black"},
                        {"7D", "diamond_7", "red"}};
    for (const Row& r : rows) {
        Card& c = cardOf(f.make(r.code));
        EXPECT_EQ(c.GetSuitAsString() + "_" + c.GetRankAsString(), r.name);
        EXPECT_EQ(c.GetCardColor(), r.colour);
    }
}

TEST(CardModel, SuitSpritesAndSeats) {
    EXPECT_EQ(Constants::SUIT_TO_SPRITE_MAP.size(), 4u);
    EXPECT_EQ(Constants::SUIT_TO_SPRITE_MAP.at(Card::SUIT::Diamond), "diamond");
    EXPECT_EQ(Constants::SUIT_TO_SPRITE_MAP.at(Card::SUIT::Club), "club");
    EXPECT_EQ(Constants::PLAYER_USER, 0);
    EXPECT_EQ(Constants::PLAYER_4, 3);
    // Each enum must stay four bytes wide; a change of underlying type stops the build here.
    static_assert(sizeof(Card::SUIT) == 4 && sizeof(Card::RANK) == 4 && sizeof(Card::RANK_29) == 4);
}

}  // namespace
