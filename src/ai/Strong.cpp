// The strong level (see Strong.h).
#include "ai/Strong.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ai/AuctionLikelihood.h"
#include "ai/Good.h"
#include "ai/PlayLikelihood.h"
#include "ai/Rollout.h"
#include "ai/Sampler.h"
#include "ai/Solver.h"
#include "rules/Limits.h"
#include "rules/Scoring.h"
#include "rules/Seats.h"

namespace ai::strong {
namespace {

constexpr int kSamples = 24;
// Samples drawn for each one solved, once plays have been seen to weigh them by.
constexpr int kDrawsPerSample = 4;
// After this many samples, a card more than kDropBehind points a sample behind the best is
// searched no more.
constexpr int kSamplesBeforeDropping = 6;
constexpr double kDropBehind = 1.5;
// Positions the solver may search for one card before it stops taking samples: the first
// tricks cost far more per sample.
constexpr long kEarlyNodeBudget = 2'000'000;
constexpr long kLateNodeBudget = 8'000'000;
// The first trick searches the whole deal for every card, so it gets the fewest samples,
// and more of them are worth the most there (the opening lead most of all).
constexpr long kFirstTrickNodeBudget = 3'000'000;
constexpr long kFirstDealBudgets = 3;
// Bids and the trump: samples played out on the good level for each suit the four cards hold,
// weighed by how well the opponents' answers in the auction fit them.
constexpr int kBidSamples = 384;
// Evaluations kept for four cards after an auction, before the store starts again.
constexpr std::size_t kKnownEvaluations = 1 << 16;
// A bid is made when the side takes at least that many points in this share of the samples:
// they are played out on the good level, which the strong level outplays.
constexpr double kMakeShare = 0.34;

// Doubles: the share of play-outs in which the bidder's side makes its bid, up to which a
// defender doubles and from which the bidder's side redoubles. The play-outs are on the good
// level, so a share of about a third already means an even chance at the strong level.
constexpr int kDoubleSamples = 64;
constexpr double kDoubleUpTo = 0.3;
constexpr double kRedoubleFrom = 0.5;

// Asking for the hidden trump is weighed on the same samples as a card, within a smaller
// budget: the table asks before the card is thought of, while the frames wait.
constexpr long kAskNodeBudget = 300'000;
// The Pair is declared when it changes the hand's score in one of these play-outs.
constexpr int kPairSamples = 48;

rules::CardSet firstFour(const SeatView& view) {
    rules::CardSet four;
    for (std::size_t i = 0; i < view.hand.size() && i < std::size_t(rules::kHalfHand); ++i)
        four.insert(view.hand[i]);
    return four;
}

// What four cards are worth to their holder as the bidder.
struct HandEvaluation {
    rules::Suit best = rules::Suit::Heart;  // the trump with the most points on average
    int worth = 0;  // the highest bid made in kMakeShare of the samples, 0 for none
};

// Four cards of a sampled eight, drawn at random: the half a seat held in the auction.
rules::CardSet halfOf(rules::CardSet hand, SeededRandom& random) {
    std::vector<rules::Card> cards(hand.begin(), hand.end());
    rules::CardSet four;
    for (std::size_t i = 0; i < std::size_t(rules::kHalfHand) && i < cards.size(); ++i) {
        std::swap(cards[i], cards[i + std::size_t(random.range(0, int(cards.size() - i)))]);
        four.insert(cards[i]);
    }
    return four;
}

// The bidder's side's points in sampled deals played out with each trump the four cards
// hold, every deal weighed by how well the auction so far fits it.
HandEvaluation evaluate(const SeatView& view) {
    const rules::CardSet hand = firstFour(view);
    // Seen from seat 0: turning the table keeps who sits with whom and the order of play.
    SeatView asBidder;
    asBidder.hand.assign(hand.begin(), hand.end());
    asBidder.trump = rules::Suit::Heart;  // set per suit below
    std::uint64_t key = hand.bits();
    for (const rules::Bid& b : view.record.auction) {
        const int seat = (b.seat - view.seat + rules::kSeats) % rules::kSeats;
        asBidder.record.auction.push_back({seat, b.amount});
        key = (key ^ std::uint64_t(seat * 64 + b.amount + 1)) * 0x9e3779b97f4a7c15ull;
    }
    // The same four cards after the same auction give the same evaluation wherever they sit.
    thread_local std::unordered_map<std::uint64_t, HandEvaluation> known;
    if (auto it = known.find(key); it != known.end()) return it->second;
    if (known.size() > kKnownEvaluations) known.clear();

    const Sampler sampler(asBidder);
    SeededRandom random(0x29a1d0cull ^ (key * 0x9e3779b97f4a7c15ull));
    // The points the bidder's side took in each sample and the sample's weight, per trump
    // suit (none: no card of it).
    std::array<std::vector<std::pair<int, double>>, rules::kSuits> points;
    for (int i = 0; i < kBidSamples; ++i) {
        const SampledDeal deal = sampler.sample(random);
        std::array<rules::CardSet, rules::kSeats> halves;
        halves[0] = hand;
        for (std::size_t s = 1; s < halves.size(); ++s) halves[s] = halfOf(deal.hands[s], random);
        const double weight = auctionLikelihood(asBidder, halves);
        for (rules::Suit t : rules::kAllSuits) {
            if (!hand.hasSuit(t)) continue;
            RolloutStart start;
            start.hands = deal.hands;
            start.trick = rules::Trick(0);
            start.trump = t;
            start.bidder = 0;
            points[std::size_t(t)].emplace_back(rolloutOurPoints(start), weight);
        }
    }
    HandEvaluation e;
    double bestMean = -1;
    for (rules::Suit t : rules::kAllSuits) {
        const auto& p = points[std::size_t(t)];
        if (p.empty()) continue;
        double sum = 0, weights = 0;
        for (const auto& [v, w] : p) {
            sum += v * w;
            weights += w;
        }
        if (sum / weights > bestMean) {
            bestMean = sum / weights;
            e.best = t;
        }
    }
    // The highest bid whose share of the samples (by weight) reaches its threshold.
    const auto& best = points[std::size_t(e.best)];
    double total = 0;
    for (const auto& p : best) total += p.second;
    for (int b = rules::kHighestBid; b >= rules::kLowestBid && e.worth == 0; --b) {
        double reached = 0;
        for (const auto& [v, w] : best)
            if (v >= b) reached += w;
        if (reached >= kMakeShare * total) e.worth = b;
    }
    known.emplace(key, e);
    return e;
}

struct WeightedDeal {
    SampledDeal deal;
    int count = 0;  // how many of the kSamples draws fell on it
};

// kSamples deals drawn from kDrawsPerSample times as many samples, each as likely as the plays
// seen make it; a deal drawn more than once is solved once and counted as often. The most
// drawn come first, so that a budget cut keeps the likeliest.
std::vector<WeightedDeal> likelyDeals(const SeatView& view, const Sampler& sampler,
                                      SeededRandom& random) {
    const bool seenPlays = !view.record.tricks.empty() || !view.record.current.empty();
    const int draws = seenPlays ? kSamples * kDrawsPerSample : kSamples;
    std::vector<WeightedDeal> pool(static_cast<std::size_t>(draws));
    std::vector<double> weight(pool.size());
    double sum = 0;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        pool[i].deal = sampler.sample(random);
        weight[i] = seenPlays ? playLikelihood(view, pool[i].deal) : 1.0;
        sum += weight[i];
    }
    // Systematic resampling: kSamples evenly spaced points over the summed weights.
    const double step = sum / kSamples;
    double at = step * (double(random.range(0, 1 << 20)) / double(1 << 20));
    double reached = 0;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        reached += weight[i];
        while (at < reached && at < sum) {
            ++pool[i].count;
            at += step;
        }
    }
    std::erase_if(pool, [](const WeightedDeal& d) { return d.count == 0; });
    std::stable_sort(pool.begin(), pool.end(), [](const WeightedDeal& a, const WeightedDeal& b) {
        return a.count > b.count;
    });
    return pool;
}

// Legal cards that are the same from this seat's side (no unseen card between them, the
// same points) are tried once; the good level's choice comes first so that ties go to it.
std::vector<rules::Card> candidates(const SeatView& view, const PlayContext& context) {
    const rules::CardSet legal = view.legal();
    const rules::CardSet unseen = context.unseen() | context.trick.cards();
    std::vector<rules::Card> out;
    out.push_back(good::card(context));
    for (rules::Card c : legal) {
        if (c == out.front()) continue;
        bool same = false;
        for (rules::Card o : out) {
            if (o.suit() != c.suit() || o.points() != c.points()) continue;
            const int lo = std::min(o.index(), c.index()), hi = std::max(o.index(), c.index());
            const std::uint32_t between = hi - lo > 1 ? ((1u << hi) - 1u) & ~((2u << lo) - 1u) : 0u;
            if ((unseen.bits() & between) == 0) same = true;
        }
        if (!same) out.push_back(c);
    }
    return out;
}

// The level's own sampling where one view must always give the same answer: seeded from
// everything the view holds.
std::uint64_t seedOf(const SeatView& view) {
    std::uint64_t h = 0x29a5eedull + std::uint64_t(view.seat);
    auto mix = [&h](std::uint64_t v) {
        h = (h ^ v) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 29;
    };
    mix(view.handSet().bits());
    mix(view.trump ? unsigned(*view.trump) + 1u : 0u);
    for (const rules::Bid& b : view.record.auction) mix(std::uint64_t(b.seat * 64 + b.amount));
    mix(std::uint64_t(view.record.bidder * 64 + view.record.bid));
    auto mixTrick = [&mix](const rules::Trick& t) {
        for (int i = 0; i < t.size(); ++i) mix(std::uint64_t(t[i].seat * 32 + t[i].card.index()));
    };
    for (const rules::TakenTrick& t : view.record.tricks) mixTrick(t.trick);
    mixTrick(view.record.current);
    return h;
}

// Card points still to take in this hand, the trick in progress included.
int pointsLeft(const PlayContext& context) {
    return (context.hand | context.unseen()).points() + context.trick.cards().points();
}

Solver& threadSolver() {
    thread_local Solver solver;
    return solver;
}

// Our points after `card` in a sampled deal: while the trump is hidden, a seat playing on
// without asking for it cannot take the trick with a card of its suit.
int ourPointsAfter(Solver& solver, const Deal& deal, rules::Card card, bool trumpHidden,
                   int guess) {
    return trumpHidden && card.suit() == deal.trump
               ? solver.ourPointsAfterDiscard(deal, card, guess)
               : solver.ourPointsAfter(deal, card, guess);
}

// The cards of `cards` that differ for the rest of a deal whose every card is `inPlay`: of
// two next to each other with the same points and no card in play between them, only the
// lower is kept.
rules::CardSet differentCards(rules::CardSet cards, rules::CardSet inPlay) {
    rules::CardSet out;
    std::optional<rules::Card> below;
    for (rules::Card c : cards) {
        bool same = below && below->suit() == c.suit() && below->points() == c.points();
        for (int i = below ? below->index() + 1 : 0; same && i < c.index(); ++i)
            same = !inPlay.contains(rules::Card::fromIndex(i));
        if (!same) out.insert(c);
        below = c;
    }
    return out;
}

bool judgeAskingForTrump(const SeatView& view) {
    // In the first trick a single sample takes about a frame's time: the good level judges.
    if (int(view.hand.size()) == rules::kHandSize) return good::asksForTrump(view);
    const PlayContext context = contextOf(view);
    SeededRandom random(seedOf(view));
    const Sampler sampler(view);
    const std::vector<WeightedDeal> deals = likelyDeals(view, sampler, random);
    const int remaining = pointsLeft(context);
    const bool ours = rules::isOurSide(view.seat);
    auto forUs = [&](int v) { return ours ? v : remaining - v; };
    Solver& solver = threadSolver();
    solver.forget();
    const long start = solver.nodes();
    long asking = 0, playingOn = 0;
    bool counted = false;
    int guess = -1;
    // Only whole samples within the budget count, and the first always.
    for (std::size_t i = 0; i < deals.size(); ++i) {
        const SampledDeal& deal = deals[i].deal;
        const rules::CardSet hand = deal.hands[std::size_t(view.seat)];
        // Without a trump in hand, asking changes nothing the cards can see.
        const rules::CardSet trumps = hand.inSuit(deal.trump);
        if (trumps.empty()) continue;
        Deal d;
        d.hands = deal.hands;
        d.trump = deal.trump;
        d.current = view.record.current;
        rules::CardSet inPlay = d.current.cards();
        for (rules::CardSet h : d.hands) inPlay |= h;
        int ask = -1, playOn = -1;
        for (rules::Card c : differentCards(trumps, inPlay)) {
            guess = solver.ourPointsAfter(d, c, guess);
            ask = std::max(ask, forUs(guess));
        }
        for (rules::Card c : differentCards(hand, inPlay)) {
            guess = ourPointsAfter(solver, d, c, true, guess);
            playOn = std::max(playOn, forUs(guess));
        }
        const bool over = solver.nodes() - start > kAskNodeBudget;
        if (over && counted) break;
        asking += deals[i].count * ask;
        playingOn += deals[i].count * playOn;
        counted = true;
        if (over) break;
    }
    return asking == playingOn ? good::asksForTrump(view) : asking > playingOn;
}

}  // namespace

int bid(const SeatView& view) {
    const HandEvaluation e = evaluate(view);
    const int highest = view.highestBid();
    const int next = std::max(rules::kLowestBid, highest + 1);
    if (next > rules::kHighestBid) return rules::kPass;
    const int holder = view.highestBidder();
    const bool partnerHolds = holder >= 0 && rules::sameSide(holder, view.seat);
    // Over the partner only with points to spare: its bid already counts on its own hand.
    const int needed = partnerHolds ? next + 2 : next;
    return e.worth >= needed ? next : rules::kPass;
}

rules::Suit trump(const SeatView& view) {
    return evaluate(view).best;
}

rules::Card card(const SeatView& view, RandomSource& random) {
    const PlayContext context = contextOf(view);
    const std::vector<rules::Card> options = candidates(view, context);
    if (options.size() == 1) return options.front();

    SeededRandom own((std::uint64_t(unsigned(random.range(0, 1 << 30))) << 30) ^
                     std::uint64_t(unsigned(random.range(0, 1 << 30))));
    const Sampler sampler(view);
    const int tricksLeft = int(view.hand.size());
    const long budget = tricksLeft == rules::kHandSize ? kFirstTrickNodeBudget
                        : tricksLeft > kLateTricks     ? kEarlyNodeBudget
                                                       : kLateNodeBudget;
    const int remaining = pointsLeft(context);
    const bool ours = rules::isOurSide(view.seat);
    // Cannot follow, the trump hidden and not asked for: every card is a discard.
    const bool trumpHidden = rules::mayAskForTrump(view.record, view.handSet());
    Solver& solver = threadSolver();
    solver.forget();
    const long start = solver.nodes();

    const std::vector<WeightedDeal> deals = likelyDeals(view, sampler, own);
    // Only whole samples count: one cut short by the budget is dropped for every card still
    // in the running. A card far behind the best after a few samples is dropped, so that the
    // budget goes to the cards that may still come out best.
    std::vector<long> total(options.size(), 0);
    std::vector<int> last(options.size(), -1);
    std::vector<int> values(options.size());
    std::vector<bool> running(options.size(), true);
    long counted = 0;
    for (std::size_t i = 0; i < deals.size(); ++i) {
        const SampledDeal& deal = deals[i].deal;
        Deal d;
        d.hands = deal.hands;
        d.trump = deal.trump;
        d.current = view.record.current;
        bool whole = true;
        // The solver's guess: the card solved before in this deal (the cards of one deal
        // differ by a few points, deals by many); for the first, its value in the last deal.
        std::optional<int> before;
        for (std::size_t k = 0; k < options.size() && whole; ++k) {
            if (!running[k]) continue;
            values[k] =
                ourPointsAfter(solver, d, options[k], trumpHidden, before.value_or(last[k]));
            before = values[k];
            const long used = solver.nodes() - start;
            whole = i == 0 || used <= budget;
            // The first deal counts whole even over the budget, but not for ever: the cards
            // not yet solved in it are left out (the good level's choice is solved first).
            if (i == 0 && used > kFirstDealBudgets * budget)
                for (std::size_t later = k + 1; later < options.size(); ++later) {
                    running[later] = false;
                    total[later] = -1;
                }
        }
        if (!whole) break;
        counted += deals[i].count;
        for (std::size_t k = 0; k < options.size(); ++k) {
            if (!running[k]) continue;
            last[k] = values[k];
            total[k] += deals[i].count * (ours ? values[k] : remaining - values[k]);
        }
        if (solver.nodes() - start > budget) break;
        if (counted >= kSamplesBeforeDropping) {
            const long lead = *std::max_element(total.begin(), total.end());
            for (std::size_t k = 0; k < options.size(); ++k)
                if (running[k] && double(lead - total[k]) > kDropBehind * double(counted)) {
                    running[k] = false;
                    total[k] = -1;  // below every card still running
                }
        }
    }
    std::size_t best = 0;
    for (std::size_t k = 1; k < options.size(); ++k)
        if (total[k] > total[best]) best = k;
    return options[best];
}

bool doubles(const SeatView& view) {
    const rules::PublicRecord& r = view.record;
    const Sampler sampler(view);
    SeededRandom random(0xd0b1eull ^ (std::uint64_t(view.handSet().bits()) << 8) ^
                        std::uint64_t(r.bid * 4 + r.bidder) * 0x9e3779b97f4a7c15ull);
    int made = 0;
    for (int i = 0; i < kDoubleSamples; ++i) {
        const SampledDeal deal = sampler.sample(random);
        RolloutStart start;
        start.hands = deal.hands;
        start.trick = rules::Trick(r.bidder);
        start.trump = deal.trump;
        start.bidder = r.bidder;
        const int ours = rolloutOurPoints(start);
        made += (rules::isOurSide(r.bidder) ? ours : rules::kAllPoints - ours) >= r.bidToMake();
    }
    const double share = double(made) / kDoubleSamples;
    return rules::sameSide(view.seat, r.bidder) ? share >= kRedoubleFrom : share <= kDoubleUpTo;
}

bool asksForTrump(const SeatView& view) {
    // The table asks twice a turn (before the card is thought of, and as it is played): the
    // same view gets the same answer, searched once.
    thread_local std::optional<std::pair<SeatView, bool>> last;
    if (!last || last->first != view) last = {view, judgeAskingForTrump(view)};
    return last->second;
}

bool declaresPair(const SeatView& view) {
    if (!good::declaresPair(view)) return false;  // it would not move the bid its side's way
    // Declared or kept, the cards play the same: declare once it can change the hand's score
    // in the play-outs, and keep the King and Queen unknown while it cannot.
    const rules::PublicRecord& r = view.record;
    const PlayContext context = contextOf(view);
    const int after = rules::bidAfterPair(r.bid, r.bidder, view.seat);
    const std::array<int, rules::kSeats> taken = r.pointsTaken();
    const int bidderTaken =
        taken[std::size_t(r.bidder)] + taken[std::size_t(rules::partnerOf(r.bidder))];
    SeededRandom random(seedOf(view));
    const Sampler sampler(view);
    for (int i = 0; i < kPairSamples; ++i) {
        const SampledDeal deal = sampler.sample(random);
        RolloutStart start;
        start.hands = deal.hands;
        start.trick = r.current;
        start.played = context.played;
        start.voids = context.voids;
        start.trump = deal.trump;
        start.trumpRevealed = true;
        start.bidder = r.bidder;
        const int ours = rolloutOurPoints(start);
        const int bidderSide =
            bidderTaken + (rules::isOurSide(r.bidder) ? ours : pointsLeft(context) - ours);
        if (rules::bidderGamePoints(bidderSide, after) !=
            rules::bidderGamePoints(bidderSide, r.bidToMake()))
            return true;
    }
    return false;
}

}  // namespace ai::strong
