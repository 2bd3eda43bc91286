// The likelihood of the opponents' answers in the auction: an answer the good level would give
// on the seat's four cards counts as likely, any other as unlikely; the partner's and the
// seat's own answers do not count, and each answer is judged against the bid it answered.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "CardCodes.h"
#include "ai/AuctionLikelihood.h"

namespace {

using namespace rules;

const CardSet kTopHearts = cardSet({"JH", "9H", "AH", "JS"});  // worth far more than any bid
const CardSet kNothing = cardSet({"7H", "8S", "QD", "KC"});    // worth no bid
const CardSet kSeventeen = cardSet({"JH", "7S", "8D", "QC"});  // worth 17 exactly

struct AnswersCase {
    const char* what;
    std::vector<Bid> auction;  // seen from seat 0
    std::array<CardSet, kSeats> fours;
    double likelihood;
};

class AuctionAnswers : public ::testing::TestWithParam<AnswersCase> {};

TEST_P(AuctionAnswers, CountTheOpponentsAnswersAgainstTheirCards) {
    const AnswersCase& a = GetParam();
    ai::SeatView view;
    view.seat = 0;
    view.record.auction = a.auction;
    EXPECT_NEAR(ai::auctionLikelihood(view, a.fours), a.likelihood, 1e-12) << a.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AuctionAnswers,
    ::testing::Values(
        AnswersCase{"an opponent passes on cards worth a bid",
                    {{1, kPass}},
                    {kNothing, kTopHearts, kNothing, kNothing},
                    0.2},
        AnswersCase{"an opponent bids on cards worth it",
                    {{1, 16}},
                    {kNothing, kTopHearts, kNothing, kNothing},
                    0.8},
        AnswersCase{"an opponent passes on nothing",
                    {{1, kPass}},
                    {kTopHearts, kNothing, kTopHearts, kTopHearts},
                    0.8},
        AnswersCase{"the partner's and the seat's own answers do not count",
                    {{0, kPass}, {2, kPass}},
                    {kTopHearts, kNothing, kTopHearts, kNothing},
                    1.0},
        AnswersCase{"17 over the other side's 16 on cards worth 17",
                    {{2, 16}, {1, 17}},
                    {kNothing, kSeventeen, kNothing, kNothing},
                    0.8},
        AnswersCase{"17 over its own partner's 16 wants a point more",
                    {{3, 16}, {2, kPass}, {1, 17}},
                    {kNothing, kSeventeen, kNothing, kTopHearts},
                    0.8 * 0.2},
        AnswersCase{"every opponent's answer counts",
                    {{3, kPass}, {2, 16}, {1, kPass}, {0, 17}, {3, kPass}, {2, kPass}, {1, 18}},
                    {kNothing, kNothing, kNothing, kTopHearts},
                    0.2 * 0.8 * 0.2 * 0.2}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
