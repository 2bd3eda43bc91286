// Consistency checks of a running hand: all 32 cards accounted for, none in two places,
// 28 card points per hand; and the table rules kept: a passed seat never bids again under
// pass-final, the dealer order, the bid after a Pair, the multiplied score, the seat that
// asked for the trump plays one when it holds one. Each returns "" when all is well, else
// what is wrong.
#pragma once
#include <optional>
#include <string>

#include "rules/Scoring.h"
#include "table/TableObserver.h"

namespace invariants {
std::string deckReady(GamePlayScript& table);
std::string halfDealt(GamePlayScript& table, bool first);
std::string cardCounted(GamePlayScript& table);
std::string trickTaken(GamePlayScript& table);
std::string handScored(GamePlayScript& table);
// The rules' checks: after an answer in the auction, at the deal (`previousDealer`: of the
// match's hand before, if any), after a Pair, after a card, at the scoring (`before`: the
// match score before the hand).
std::string bidKept(GamePlayScript& table, int seat);
std::string dealerKept(GamePlayScript& table, int seat, std::optional<int> previousDealer);
std::string pairKept(GamePlayScript& table, int seat);
std::string askerTrumped(GamePlayScript& table, int seat, eng::Node* card);
std::string scoreKept(GamePlayScript& table, rules::MatchScore before);
}  // namespace invariants

// Runs the checks at every step the table reports and keeps the first failure.
class InvariantChecker : public TableObserver {
  public:
    void onDeckReady(GamePlayScript& t) override;
    void onDealer(GamePlayScript& t, int seat) override;
    void onBid(GamePlayScript& t, int seat, int) override { note(invariants::bidKept(t, seat)); }
    void onPairDeclared(GamePlayScript& t, int seat) override {
        note(invariants::pairKept(t, seat));
    }
    void onHalfDealt(GamePlayScript& t, bool first) override {
        note(invariants::halfDealt(t, first));
    }
    void onCardCounted(GamePlayScript& t, int seat, eng::Node* card) override {
        note(invariants::cardCounted(t));
        note(invariants::askerTrumped(t, seat, card));
    }
    void onTrickTaken(GamePlayScript& t, int) override { note(invariants::trickTaken(t)); }
    void onHandScored(GamePlayScript& t, const std::string& result) override;
    void onMatchResumed(GamePlayScript& t, const SavedMatch&) override;
    const std::string& failure() const { return mFailure; }

  private:
    void note(std::string problem) {
        if (mFailure.empty() && !problem.empty()) mFailure = std::move(problem);
    }
    std::string mFailure;
    rules::MatchScore mScoreBefore;
    std::optional<int> mLastDealer;  // of this match's hand before
};
