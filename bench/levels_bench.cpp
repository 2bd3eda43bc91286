// The strong level's thinking time on one core, over positions taken from real hands (four
// strong seats playing whole hands): every card decision with a choice, grouped by the
// number of cards in the hand, the first look at a four-card hand that a bid and the trump
// choice come from, a double or a redouble, and asking for the trump or declaring the Pair.
// Each reports the median, the 99th percentile and the worst single decision, plus the
// simulator's speed with strong seats all round.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <set>
#include <vector>

#include "SimulatedHands.h"
#include "ai/Level.h"
#include "ai/RandomSource.h"
#include "ai/TableState.h"
#include "platform/Log.h"
#include "rules/Deal.h"
#include "rules/FollowSuit.h"
#include "rules/Seats.h"
#include "table/Simulation.h"

namespace {

// The processor time this (single-threaded) program has used, in milliseconds: on a shared
// machine the wall clock also counts the time other programs held the core.
double cpuMs() {
    return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC;
}

// The decisions of four strong seats playing whole hands.
struct Positions {
    std::vector<ai::SeatView> cards;  // every card decision with more than one legal card
    std::vector<ai::SeatView> askForTrump;
    std::vector<ai::SeatView> pair;
};

// From `hands` hands under `tableRules` (the turn choices only come with their rules on).
Positions playedPositions(int hands, const rules::TableRules& tableRules) {
    Positions positions;
    ai::SeededRandom random(2029);
    for (int h = 0; h < hands; ++h) {
        rules::Deck deck;
        for (int i = 0; i < rules::kDeckSize; ++i) deck[std::size_t(i)] = rules::Card::fromIndex(i);
        for (int i = rules::kDeckSize - 1; i > 0; --i)
            std::swap(deck[std::size_t(i)], deck[std::size_t(random.range(0, i + 1))]);
        const rules::DealtHands dealt = rules::dealHands(deck);
        ai::TableState s;
        s.record.rules = tableRules;
        for (int seat = 0; seat < rules::kSeats; ++seat)
            s.hands[std::size_t(seat)].assign(dealt[std::size_t(seat)].begin(),
                                              dealt[std::size_t(seat)].begin() + 4);
        // The auction on the first four cards, from the seat after the dealer.
        s.record.dealer = h % 3;
        int seat = rules::nextInPlayOrder(s.record.dealer), highest = 0, bidder = -1, passes = 0;
        while (passes < rules::kPassesToEndAuction && highest < rules::kHighestBid) {
            const int amount = ai::chooseBid(ai::Level::Strong, ai::seatViewOf(s, seat), random);
            s.record.auction.push_back({seat, amount});
            if (amount > highest) {
                highest = amount;
                bidder = seat;
                passes = 0;
            } else {
                ++passes;
            }
            seat = rules::nextInPlayOrder(seat);
        }
        if (bidder < 0) {
            bidder = s.record.dealer;
            highest = rules::kForcedBid;
            s.record.forcedBid = true;
        }
        s.record.bidder = bidder;
        s.record.bid = highest;
        s.namedTrump = ai::chooseTrump(ai::Level::Strong, ai::seatViewOf(s, bidder), random);
        for (int t = 0; t < rules::kSeats; ++t)
            s.hands[std::size_t(t)].assign(dealt[std::size_t(t)].begin(),
                                           dealt[std::size_t(t)].end());
        s.record.startPlay();
        while (!s.record.handOver()) {
            const int p = s.record.toPlay();
            std::vector<rules::Card>& hand = s.hands[std::size_t(p)];
            ai::SeatView view = ai::seatViewOf(s, p);
            const bool mayAsk = rules::mayAskForTrump(s.record, view.handSet());
            if (mayAsk) positions.askForTrump.push_back(view);
            if (rules::showsTrumpItself(s.record, view.handSet()) ||
                (mayAsk && ai::chooseAskForTrump(ai::Level::Strong, view))) {
                s.record.reveal(*s.namedTrump, p);
                view = ai::seatViewOf(s, p);
            }
            if (rules::mayDeclarePair(s.record, view.handSet())) {
                positions.pair.push_back(view);
                if (ai::choosePair(ai::Level::Strong, view)) {
                    s.record.pair =
                        rules::PairDeclared{p, int(s.record.tricks.size()),
                                            rules::bidAfterPair(s.record.bid, s.record.bidder, p)};
                    view = ai::seatViewOf(s, p);
                }
            }
            if (view.legal().size() > 1) positions.cards.push_back(view);
            const rules::Card card = ai::chooseCard(ai::Level::Strong, view, random);
            hand.erase(std::find(hand.begin(), hand.end(), card));
            s.record.play(card);
        }
    }
    return positions;
}

const std::vector<ai::SeatView>& positions() {
    static const std::vector<ai::SeatView> all =
        playedPositions(60, rules::TableRules::original()).cards;
    return all;
}

// Under the rules that bring the Pair and the trump shown on request.
const Positions& turnChoicePositions() {
    rules::TableRules tableRules;
    tableRules.pair = true;
    tableRules.trumpShown = rules::TrumpShownRule::OnRequest;
    static const Positions all = playedPositions(150, tableRules);
    return all;
}

void report(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters["worst_ms"] = ms.back();
    state.counters["decisions"] = double(ms.size());
}

// Arg: cards in the hand (8 = the first trick; with one card there is no choice); 0 = every
// position.
void BM_StrongCard(benchmark::State& state) {
    std::vector<const ai::SeatView*> chosen;
    for (const ai::SeatView& v : positions())
        if (state.range(0) == 0 || int(v.hand.size()) == state.range(0)) chosen.push_back(&v);
    if (chosen.empty()) {
        state.SkipWithError("no position with that many cards");
        return;
    }
    std::vector<double> ms;
    std::size_t next = 0;
    for (auto _ : state) {
        ai::SeededRandom random(next);
        const double t0 = cpuMs();
        benchmark::DoNotOptimize(ai::chooseCard(ai::Level::Strong, *chosen[next], random));
        ms.push_back(cpuMs() - t0);
        next = (next + 1) % chosen.size();
    }
    report(state, ms);
}
BENCHMARK(BM_StrongCard)->Arg(0)->DenseRange(2, 8)->Unit(benchmark::kMillisecond);

// Asking for the hidden trump (Arg 0) or declaring the Pair (Arg 1), at every turn of a
// seat that may.
void BM_StrongTurnChoice(benchmark::State& state) {
    const Positions& all = turnChoicePositions();
    const std::vector<ai::SeatView>& chosen = state.range(0) == 0 ? all.askForTrump : all.pair;
    std::vector<double> ms;
    std::size_t next = 0;
    for (auto _ : state) {
        const ai::SeatView& view = chosen[next];
        const double t0 = cpuMs();
        benchmark::DoNotOptimize(state.range(0) == 0
                                     ? ai::chooseAskForTrump(ai::Level::Strong, view)
                                     : ai::choosePair(ai::Level::Strong, view));
        ms.push_back(cpuMs() - t0);
        next = (next + 1) % chosen.size();
    }
    report(state, ms);
}
BENCHMARK(BM_StrongTurnChoice)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A bid (and the trump choice after it) on four cards not seen before.
void BM_StrongBidOnANewHand(benchmark::State& state) {
    ai::SeededRandom random(77);
    std::set<std::uint32_t> seen;  // an evaluated hand is kept, so each is new
    std::vector<double> ms;
    for (auto _ : state) {
        ai::SeatView view;
        view.seat = 1;
        rules::CardSet four;
        do {
            four = {};
            while (four.size() < rules::kHalfHand)
                four.insert(rules::Card::fromIndex(random.range(0, rules::kDeckSize)));
        } while (!seen.insert(four.bits()).second);
        view.hand.assign(four.begin(), four.end());
        const double t0 = cpuMs();
        benchmark::DoNotOptimize(ai::chooseBid(ai::Level::Strong, view, random));
        benchmark::DoNotOptimize(ai::chooseTrump(ai::Level::Strong, view, random));
        ms.push_back(cpuMs() - t0);
    }
    report(state, ms);
}
BENCHMARK(BM_StrongBidOnANewHand)->Iterations(2000)->Unit(benchmark::kMillisecond);

// A double or a redouble offered on four cards against (or for) a bid of 16 to 24.
void BM_StrongDouble(benchmark::State& state) {
    ai::SeededRandom random(78);
    std::vector<double> ms;
    for (auto _ : state) {
        ai::SeatView view;
        view.seat = random.range(0, rules::kSeats);
        rules::CardSet four;
        while (four.size() < rules::kHalfHand)
            four.insert(rules::Card::fromIndex(random.range(0, rules::kDeckSize)));
        view.hand.assign(four.begin(), four.end());
        view.record.bidder = random.range(0, rules::kSeats);
        view.record.bid = random.range(rules::kLowestBid, 25);
        view.record.auction = {{view.record.bidder, view.record.bid}};
        if (rules::sameSide(view.seat, view.record.bidder)) {
            view.record.doubles.push_back(
                {(view.record.bidder + 1) % 4, rules::DoubleKind::Double});
            if (view.seat == view.record.bidder) view.trump = view.hand.front().suit();
        }
        const double t0 = cpuMs();
        benchmark::DoNotOptimize(ai::chooseDouble(ai::Level::Strong, view));
        ms.push_back(cpuMs() - t0);
    }
    report(state, ms);
}
BENCHMARK(BM_StrongDouble)->Iterations(2000)->Unit(benchmark::kMillisecond);

// The simulator with strong seats all round (the autopilot plays seat 0 at strong too).
void BM_SimulatorStrongHands(benchmark::State& state) {
    SimOptions options;
    options.levels = {ai::Level::Strong, ai::Level::Strong};
    runSimulatedHands(state, options);
}
BENCHMARK(BM_SimulatorStrongHands)->Arg(500)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
