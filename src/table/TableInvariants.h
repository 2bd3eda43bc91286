// Consistency checks of a running hand: all 32 cards accounted for, none in two places,
// 28 card points per hand. Each returns "" when all is well, else what is wrong.
#pragma once
#include <string>

#include "table/TableObserver.h"

namespace invariants {
std::string deckReady(GamePlayScript& table);
std::string halfDealt(GamePlayScript& table, bool first);
std::string cardCounted(GamePlayScript& table);
std::string trickTaken(GamePlayScript& table);
std::string handScored(GamePlayScript& table);
}  // namespace invariants

// Runs the checks at every step the table reports and keeps the first failure.
class InvariantChecker : public TableObserver {
  public:
    void onDeckReady(GamePlayScript& t) override { note(invariants::deckReady(t)); }
    void onHalfDealt(GamePlayScript& t, bool first) override {
        note(invariants::halfDealt(t, first));
    }
    void onCardCounted(GamePlayScript& t, int, eng::Node*) override {
        note(invariants::cardCounted(t));
    }
    void onTrickTaken(GamePlayScript& t, int) override { note(invariants::trickTaken(t)); }
    void onHandScored(GamePlayScript& t, const std::string&) override {
        note(invariants::handScored(t));
    }
    void onMatchResumed(GamePlayScript& t, const SavedMatch&) override;
    const std::string& failure() const { return mFailure; }

  private:
    void note(std::string problem) {
        if (mFailure.empty() && !problem.empty()) mFailure = std::move(problem);
    }
    std::string mFailure;
};
