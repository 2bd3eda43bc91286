// Records every hand the table plays and writes it as one JSON object per line: deck,
// auction, trump, tricks, points, score, result and (with tracing) the timed events; under
// rules other than the original also the rules, the doubles, the Pair, whether the trump was
// asked for, and the hand's game points.
#pragma once
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "rules/PublicRecord.h"
#include "rules/TableRules.h"
#include "table/TableObserver.h"

struct HandRecord {
    struct Play {
        int seat;
        std::string card;
    };
    struct Trick {
        int leader;
        std::vector<Play> plays;
        int winner;
    };
    struct Event {
        double seconds;
        bool isSound;
        std::string text;  // a notification
        int index;         // a sound effect
    };
    int match = 1;
    int hand = 1;
    int dealer = 0;
    std::vector<std::string> deck;
    std::vector<std::pair<int, int>> auction;  // (seat, bid), 0 = pass
    bool forced = false;
    int bidder = 0;
    int bid = 0;
    bool seventhCard = false;
    std::string trump;
    std::optional<std::pair<int, int>> revealed;  // (trick 1..8, seat)
    // Under rules other than the original:
    rules::TableRules rules;
    std::vector<rules::DoubleCall> doubles;
    std::optional<rules::PairDeclared> pair;  // its trick counted from 0
    bool asked = false;                       // the trump was shown because a seat asked
    int gamePoints = 0;                       // the bidder's side's, multiplied
    std::vector<Trick> tricks;
    std::array<int, 4> points{};
    std::array<int, 2> score{};
    std::string result;  // "" while the match goes on
    int hints = 0;       // hints the user asked for (written only when there were any)
    std::vector<Event> events;
};

// The JSON line of one hand (no trailing newline); events only when withEvents.
std::string handRecordToJson(const HandRecord& record, bool withEvents);
// The rules a line's "rules" object (its JSON text, each option by name) names; nothing for an
// option or value this build does not know.
std::optional<rules::TableRules> rulesFromJson(const std::string& json);

class HandHistory : public TableObserver {
  public:
    // out may be null: the record is then kept only for lastRecord().
    HandHistory(std::ostream* out, bool trace) : mOut(out), mTrace(trace) {}

    void onDeckReady(GamePlayScript& t) override;
    void onDealer(GamePlayScript& t, int seat) override;
    void onBid(GamePlayScript& t, int seat, int amount) override;
    void onForcedBid(GamePlayScript& t, int seat) override;
    void onTrumpRevealed(GamePlayScript& t, int seat) override;
    void onDoubled(GamePlayScript& t, int seat) override;
    void onPairDeclared(GamePlayScript& t, int seat) override;
    void onTrickTaken(GamePlayScript& t, int winner) override;
    void onHandScored(GamePlayScript& t, const std::string& result) override;
    void onMatchResumed(GamePlayScript& t, const SavedMatch& saved) override;
    void onNotification(GamePlayScript& t, const std::string& text) override;
    void onSound(GamePlayScript& t, int index) override;

    const HandRecord& lastRecord() const { return mLast; }
    // The hand in play so far (bidder, bid and trump are filled in when it is scored).
    const HandRecord& currentRecord() const { return mCurrent; }
    int handsRecorded() const { return mHandsRecorded; }

  private:
    double secondsOf(GamePlayScript& t) const;

    std::ostream* mOut;
    bool mTrace;
    HandRecord mCurrent;
    HandRecord mLast;
    std::vector<HandRecord::Event> mPendingEvents;
    int mMatch = 1;
    int mHandInMatch = 0;
    int mHandsRecorded = 0;
};
