// The strong level's doubles: a defender doubles a bid its cards make hopeless and lets an
// easy one be; the bidder redoubles a bid its cards make safe and not one they make doubtful.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CardCodes.h"
#include "ai/Level.h"

namespace {

using namespace rules;

struct DoubleCase {
    const char* what;
    int seat;  // the seat offered it; seat 0 bid
    std::vector<const char*> hand;
    int bid;
    bool doubled;  // a redouble is offered after seat 1's double
    bool takes;
};

class StrongDoubles : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(StrongDoubles, JudgeTheBidFromTheCards) {
    const DoubleCase& d = GetParam();
    ai::SeatView view;
    view.seat = d.seat;
    for (const char* code : d.hand) view.hand.push_back(c(code));
    view.record.dealer = 3;
    view.record.auction = {{0, d.bid}, {3, kPass}, {2, kPass}, {1, kPass}};
    view.record.bidder = 0;
    view.record.bid = d.bid;
    if (d.doubled) view.record.doubles.push_back({1, DoubleKind::Double});
    if (d.seat == 0) view.trump = Suit::Heart;
    EXPECT_EQ(ai::chooseDouble(ai::Level::Strong, view), d.takes) << d.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StrongDoubles,
    ::testing::Values(
        DoubleCase{"the defender holds the top of every suit against 24",
                   1,
                   {"JH", "9H", "JS", "9S"},
                   24,
                   false,
                   true},
        DoubleCase{
            "the defender holds nothing against 16", 1, {"7H", "8S", "QD", "KC"}, 16, false, false},
        DoubleCase{"the bidder holds the four best hearts for 16",
                   0,
                   {"JH", "9H", "AH", "TH"},
                   16,
                   true,
                   true},
        DoubleCase{
            "the bidder holds small hearts for 22", 0, {"7H", "8H", "QS", "KD"}, 22, true, false}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
