// A match in progress as it is kept between two runs of the program, and the place it is
// kept. Saved after every completed trick and every scored hand, it holds what the table
// needs to be rebuilt at that moment and to play on exactly as it would have.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "rules/PublicRecord.h"
#include "table/HandHistory.h"

struct SavedMatch {
    int match = 1;               // the match's number in the hand history
    int handsScored = 0;         // hands of this match scored so far
    std::array<int, 2> score{};  // game points: ours (seats 0 and 2), theirs
    // The computer level of each seat (seat 0's is the one a hint or the autopilot asks).
    std::array<std::string, 4> levels{"classic", "classic", "classic", "classic"};
    std::string random;             // the shared random source's state (Random::state)
    rules::TableRules rules;        // the match's, kept to its end
    std::optional<int> lastDealer;  // the dealer of the latest hand, when the deal goes in turn
    // The hand in play up to its last completed trick: deck, dealer, auction, bidder, bid,
    // trump and its reveal, the tricks (points, score and result are not used). Absent
    // between two hands: the next hand is shuffled and dealt from the saved random state.
    std::optional<HandRecord> hand;
};

// The saved hand replayed by its rules, or nothing (and what is wrong in `problem`): the deck
// is the 32 cards, dealer, bidder, bid, doubles and trump are possible, and every trick was
// played in turn, as the rules allow, with cards the seats held, and went to the seat the
// rules give it to; the trump was shown and the Pair declared when the rules allowed it.
std::optional<rules::PublicRecord> replaySavedHand(const HandRecord& hand,
                                                   std::string* problem = nullptr);

// Where the front end keeps the saved match (a file beside the preferences on the desktop).
class MatchStore {
  public:
    virtual ~MatchStore() = default;
    virtual void save(const SavedMatch& match) = 0;
    // The match is over (or given up): nothing to resume any more.
    virtual void remove() = 0;
    // The match saved last, or nothing when none is kept (or what is kept cannot be used).
    virtual std::optional<SavedMatch> load() = 0;
};

// Kept in memory only (tests, and a program without a place for files).
class MemoryMatchStore : public MatchStore {
  public:
    void save(const SavedMatch& match) override { mSaved = match; }
    void remove() override { mSaved.reset(); }
    std::optional<SavedMatch> load() override { return mSaved; }

  private:
    std::optional<SavedMatch> mSaved;
};

// Saves the match after every completed trick and every scored hand, and removes it when
// the match is over. Listens after `history` in the same list of observers: the record of
// the hand so far comes from it.
class MatchSaver : public TableObserver {
  public:
    MatchSaver(const HandHistory& history, MatchStore& store) : mHistory(history), mStore(store) {}
    void onTrickTaken(GamePlayScript& t, int winner) override;
    void onHandScored(GamePlayScript& t, const std::string& result) override;
    // How many saves were made (tests and the resume check count them).
    int saves() const { return mSaves; }

  private:
    const HandHistory& mHistory;
    MatchStore& mStore;
    int mSaves = 0;
};
