// The double-dummy yardstick (see Yardstick.h).
#include "table/Yardstick.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <istream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "ai/Solver.h"
#include "rules/Card.h"
#include "rules/FollowSuit.h"
#include "rules/Limits.h"
#include "rules/Seats.h"

// Replays recorded hands against a perfect-play solver and counts how many points each side's
// choices gave away. measureHand has one history line parsed and checked, then plays its cards
// again one by one, asking the solver at each real choice what every legal card would have been
// worth. measureHistory spreads the lines over threads, each hand filling its own Yardstick, and
// joins these by the add methods once the threads are done. Only sums and counts are kept until
// yardstickLines divides them, so hands can be added without averaging averages.
void YardstickSide::add(const YardstickSide& o) {
    decisions += o.decisions;
    lossTotal += o.lossTotal;
    for (std::size_t g = 0; g < groupLoss.size(); ++g) {
        groupDecisions[g] += o.groupDecisions[g];
        groupLoss[g] += o.groupLoss[g];
    }
    for (std::size_t p = 0; p < placeLoss.size(); ++p) {
        placeDecisions[p] += o.placeDecisions[p];
        placeLoss[p] += o.placeLoss[p];
    }
    bigLosses += o.bigLosses;
    bids += o.bids;
    bidsMakeable += o.bidsMakeable;
    bidsMade += o.bidsMade;
}

void Yardstick::add(const Yardstick& o) {
    sides[0].add(o.sides[0]);
    sides[1].add(o.sides[1]);
    hands += o.hands;
}

namespace {

constexpr int kBigLoss = 3;

// Takes the trick's index from 0, so indexes 0-1, 2-4 and 5-7 are the printed tricks 1-2, 3-5 and
// 6-8.
std::size_t trickGroup(int trick) {
    return trick < 2 ? 0 : trick < 5 ? 1 : 2;
}

// This index is shared by Yardstick::sides and PlayedHand::points, so the two must keep the same
// order: seat 2 gives 0, seat 3 gives 1.
int sideOf(int seat) {
    return rules::isOurSide(seat) ? 0 : 1;
}

// The hand's plays in order, checked: eight tricks of four cards, every card once.
struct PlayedHand {
    // The hands as dealt, rebuilt from the plays: what a seat held at the start is what it played
    // over the hand.
    std::array<rules::CardSet, rules::kSeats> hands;
    std::vector<std::array<std::pair<int, rules::Card>, 4>> tricks;
    rules::Suit trump = rules::Suit::Heart;
    int bidder = 0;
    int bid = 0;
    bool forced = false;
    int firstLeader = 0;
    std::array<int, 2> points{};
};

// On a failed check the comma expression sets why and returns false, leaving h half filled. A
// missing key or a value of the wrong type throws instead, and measureHand catches it.
bool read(const nlohmann::json& j, PlayedHand& h, std::string& why) {
    // The suit is recorded alone, so a rank is added to make a card name that cardFromName can
    // check; only the suit of the result is used.
    const auto trump = rules::cardFromName(j.at("trump").get<std::string>() + "_7");
    if (!trump) return why = "no trump", false;
    h.trump = trump->suit();
    h.bidder = j.at("bidder").get<int>();
    h.bid = j.at("bid").get<int>();
    h.forced = j.at("forced").get<bool>();
    rules::CardSet seen;
    for (const auto& t : j.at("tricks")) {
        const auto& plays = t.at("plays");
        if (plays.size() != 4) return why = "a trick without four cards", false;
        std::array<std::pair<int, rules::Card>, 4> trick;
        for (std::size_t i = 0; i < 4; ++i) {
            const int seat = plays[i].at("seat").get<int>();
            const auto card = rules::cardFromName(plays[i].at("card").get<std::string>());
            // seen spans the whole hand, so a card repeated in a later trick or by another seat is
            // refused too.
            if (!card || seat < 0 || seat >= rules::kSeats || seen.contains(*card))
                return why = "a card that is not one of the deck's", false;
            seen.insert(*card);
            h.hands[std::size_t(seat)].insert(*card);
            trick[i] = {seat, *card};
        }
        h.tricks.push_back(trick);
    }
    if (h.tricks.size() != std::size_t(rules::kHandSize)) return why = "not eight tricks", false;
    h.firstLeader = h.tricks.front()[0].first;
    const auto& p = j.at("points");
    h.points = {p.at(0).get<int>() + p.at(2).get<int>(), p.at(1).get<int>() + p.at(3).get<int>()};
    return true;
}

}  // namespace

Yardstick measureHand(const std::string& line, std::string* error) {
    Yardstick y;
    PlayedHand h;
    std::string why;
    try {
        if (!read(nlohmann::json::parse(line), h, why)) {
            if (error) *error = why;
            return y;
        }
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return y;
    }
    // One solver per thread, reused for the later hands that thread measures, so the workers of
    // measureHistory never share one.
    thread_local ai::Solver solver;
    // Set only after the line was read, so a refused line adds nothing to the count of hands.
    y.hands = 1;
    ai::Deal deal;
    deal.hands = h.hands;
    deal.trump = h.trump;
    deal.current = rules::Trick(h.firstLeader);

    // Must come before the replay, while deal still holds the full hands and an empty first trick.
    // Makeable is the solver's result for the bidder's side; made compares the points recorded in
    // the history.
    if (!h.forced) {
        YardstickSide& s = y.sides[std::size_t(sideOf(h.bidder))];
        ++s.bids;
        const int ours = solver.ourPoints(deal);
        const int theirs = rules::kAllPoints - ours;
        s.bidsMakeable += (rules::isOurSide(h.bidder) ? ours : theirs) >= h.bid;
        s.bidsMade += h.points[std::size_t(sideOf(h.bidder))] >= h.bid;
    }

    for (std::size_t t = 0; t < h.tricks.size(); ++t) {
        for (const auto& [seat, card] : h.tricks[t]) {
            const rules::CardSet hand = deal.hands[std::size_t(seat)];
            const rules::CardSet legal = rules::legalPlays(hand, deal.current);
            // A lone legal card is no decision and would dilute the average, but it is still
            // played below.
            if (legal.size() >= 2) {
                // Points still open: those lying in the current trick and those left in the hands.
                // The solver answers for seats 0 and 2, so the other side gets the remainder: with
                // 12 open and an answer of 5, it takes 7.
                int rest = deal.current.cards().points();
                for (rules::CardSet each : deal.hands) rest += each.points();
                const bool ours = rules::isOurSide(seat);
                int best = -1, played = -1;
                for (rules::Card c : legal) {
                    const int v = solver.ourPointsAfter(deal, c);
                    const int mine = ours ? v : rest - v;
                    best = std::max(best, mine);
                    if (c == card) played = mine;
                }
                // If the best card keeps 7 points and the played one 4, the loss is 3, which also
                // counts as a big loss.
                const int loss = best - played;
                YardstickSide& s = y.sides[std::size_t(sideOf(seat))];
                ++s.decisions;
                s.lossTotal += loss;
                ++s.groupDecisions[trickGroup(int(t))];
                s.groupLoss[trickGroup(int(t))] += loss;
                // Read before the card joins the trick: 0 cards down means leading, 3 means fourth
                // to play.
                const std::size_t place = std::size_t(deal.current.size());
                ++s.placeDecisions[place];
                s.placeLoss[place] += loss;
                s.bigLosses += loss >= kBigLoss;
            }
            // The card moves from hand to trick only after it was judged, so the next seat is
            // judged on the position it really faced.
            deal.hands[std::size_t(seat)].erase(card);
            deal.current.add(card);
        }
        // The winner leads the next trick. Replacing the trick also drops its points from the open
        // ones, as they are already won.
        deal.current = rules::Trick(rules::trickWinner(deal.current, std::optional(h.trump)));
    }
    return y;
}

Yardstick measureHistory(std::istream& in, int jobs, std::string* error) {
    std::vector<std::string> lines;
    // Blank lines are dropped here, since measureHand would report them as parse errors.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(std::move(line));
    // Sized before the threads start and written at distinct indexes, so the results need no lock.
    std::vector<Yardstick> each(lines.size());
    std::vector<std::string> errors(lines.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic counter hands out each index once; a thread stops when it draws one past the
        // end. Slow hands therefore don't hold up a fixed share of the lines.
        for (std::size_t i; (i = next++) < lines.size();)
            each[i] = measureHand(lines[i], &errors[i]);
    };
    std::vector<std::thread> workers;
    // The calling thread works too, so jobs of 4 starts three more, and 1 or less starts none.
    for (int i = 1; i < jobs; ++i) workers.emplace_back(work);
    work();
    for (std::thread& w : workers) w.join();
    Yardstick total;
    // Summed in input order after the joins, so the first bad line is the one reported, whichever
    // thread met it. The total then covers the hands before it.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!errors[i].empty()) {
            if (error) *error = "line " + std::to_string(i + 1) + ": " + errors[i];
            return total;
        }
        total.add(each[i]);
    }
    return total;
}

std::string yardstickLines(const Yardstick& y) {
    // A side without decisions or bids prints zeros instead of dividing by zero.
    auto ratio = [](long part, long whole) { return whole ? double(part) / double(whole) : 0.0; };
    std::string out;
    for (std::size_t side = 0; side < 2; ++side) {
        const YardstickSide& s = y.sides[side];
        char buf[320];
        std::snprintf(
            buf, sizeof buf,
            "side %s: decisions %ld, loss per decision %.3f (tricks 1-2 %.3f, 3-5 %.3f, "
            "6-8 %.3f), losing 3 or more %.1f%%, bids %ld, makeable %.1f%%, made %.1f%%\n",
            side == 0 ? "0,2" : "1,3", s.decisions, ratio(s.lossTotal, s.decisions),
            ratio(s.groupLoss[0], s.groupDecisions[0]), ratio(s.groupLoss[1], s.groupDecisions[1]),
            ratio(s.groupLoss[2], s.groupDecisions[2]), 100 * ratio(s.bigLosses, s.decisions),
            s.bids, 100 * ratio(s.bidsMakeable, s.bids), 100 * ratio(s.bidsMade, s.bids));
        out += buf;
    }
    for (std::size_t side = 0; side < 2; ++side) {
        const YardstickSide& s = y.sides[side];
        char buf[160];
        std::snprintf(buf, sizeof buf,
                      "side %s by place in the trick: leading %.3f, second %.3f, third %.3f, "
                      "fourth %.3f\n",
                      side == 0 ? "0,2" : "1,3", ratio(s.placeLoss[0], s.placeDecisions[0]),
                      ratio(s.placeLoss[1], s.placeDecisions[1]),
                      ratio(s.placeLoss[2], s.placeDecisions[2]),
                      ratio(s.placeLoss[3], s.placeDecisions[3]));
        out += buf;
    }
    return out;
}
