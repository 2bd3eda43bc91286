// A decision asked of a worker crosses as bytes: what arrives is what was sent, the worker's
// answer is the card the same level would have chosen here, and damaged bytes are refused.
#include <gtest/gtest.h>

#include "HandInPlay.h"
#include "ai/Level.h"
#include "ai/ThinkRequest.h"

namespace {

// Positions from several hands, between tricks and inside them, with the trump hidden or
// revealed, each from the seat to play.
std::vector<ai::ThinkRequest> requests() {
    std::vector<ai::ThinkRequest> out;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u})
        for (int tricks : {0, 3, 7}) {
            ai::TableState s = handInPlay(seed, tricks);
            for (int extra = 0; extra < int(seed % 4); ++extra) {
                const int seat = s.record.toPlay();
                auto& hand = s.hands[std::size_t(seat)];
                rules::CardSet set;
                for (rules::Card x : hand) set.insert(x);
                if (rules::revealsTrump(set, s.record.current, s.record.trumpRevealed()))
                    s.record.reveal(*s.namedTrump, seat);
                const rules::Card played = *rules::legalPlays(set, s.record.current).begin();
                hand.erase(std::find(hand.begin(), hand.end(), played));
                s.record.play(played);
            }
            const int seat = s.record.toPlay();
            out.push_back(
                {ai::Level(seed % 3), seed * 0x9e3779b97f4a7c15ull, ai::seatViewOf(s, seat)});
        }
    return out;
}

TEST(ThinkRequest, ArrivesAsItWasSentAndGetsTheCardTheLevelChoosesHere) {
    for (const ai::ThinkRequest& sent : requests()) {
        const std::optional<ai::ThinkRequest> got =
            ai::decodeThinkRequest(ai::encodeThinkRequest(sent));
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, sent);
        ai::SeededRandom here(sent.seed), there(got->seed);
        const rules::Card chosen = ai::chooseCard(sent.level, sent.view, here);
        const auto answer = ai::decodeThinkAnswer(
            ai::encodeThinkAnswer(ai::chooseCard(got->level, got->view, there)));
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, chosen);
    }
}

TEST(ThinkRequest, BytesCutShortLengthenedOrOutOfRangeAreRefused) {
    const std::string whole = ai::encodeThinkRequest(requests().back());
    for (std::size_t n = 0; n < whole.size(); ++n)
        EXPECT_FALSE(ai::decodeThinkRequest(whole.substr(0, n))) << n << " bytes";
    EXPECT_FALSE(ai::decodeThinkRequest(whole + '\0'));
    // The first field is the level: 3 is none.
    std::string badLevel = whole;
    badLevel[0] = 3;
    EXPECT_FALSE(ai::decodeThinkRequest(badLevel));
    // The seat follows the two halves of the seed.
    std::string badSeat = whole;
    badSeat[12] = 4;
    EXPECT_FALSE(ai::decodeThinkRequest(badSeat));

    EXPECT_FALSE(ai::decodeThinkAnswer(""));
    EXPECT_FALSE(ai::decodeThinkAnswer(std::string(1, char(32))));
    EXPECT_FALSE(ai::decodeThinkAnswer("ab"));
}

}  // namespace
