// What the table tells the player besides the notification: whose turn it is (a light by the
// seat's name), each seat's bid by its name (and its double or Pair, when the rules have them), the
// bidder's own hidden trump, who could not follow at the reveal (for the rest of that trick), the
// trick's winning card, the sides' points against the bid, a summary of each hand and why the match
// ended. Drawn by elements of its own, so the notification shows exactly what it always has, at the
// same moments.
#pragma once
#include <array>
#include <string>

#include "platform/Component.h"
#include "table/TableObserver.h"

namespace eng {
class Label;
class Node;
}  // namespace eng

class TableCues : public eng::Component, public TableObserver {
  public:
    // Wired by the scene.
    std::array<eng::Node*, 4> mTurnGlow{};
    std::array<eng::Label*, 4> mSeatBid{};
    eng::Node* mTrumpHint = nullptr;   // children "Suit" (image), "Back" (card back), "Text"
    eng::Node* mRevealNote = nullptr;  // a backing with the label "Text" on it
    eng::Node* mWinnerGlow = nullptr;  // a world node under the trick's winning card
    eng::Label* mSideTotals = nullptr;
    eng::Node* mSummary = nullptr;                   // children "Line0".."Line3" (labels)
    static constexpr std::size_t kSummaryLines = 4;  // two for every hand, two for the rules
    eng::Label* mGameOverReason = nullptr;

    void onDeckReady(GamePlayScript& t) override;
    void onTurn(GamePlayScript& t, int seat) override;
    void onBid(GamePlayScript& t, int seat, int amount) override;
    void onForcedBid(GamePlayScript& t, int seat) override;
    void onAuctionWon(GamePlayScript& t, int seat) override;
    void onHalfDealt(GamePlayScript& t, bool first) override;
    void onTrumpRevealed(GamePlayScript& t, int seat) override;
    void onDoubled(GamePlayScript& t, int seat) override;
    void onPairDeclared(GamePlayScript& t, int seat) override;
    void onCardCounted(GamePlayScript& t, int seat, eng::Node* card) override;
    void onTrickTaken(GamePlayScript& t, int winner) override;
    void onHandScored(GamePlayScript& t, const std::string& result) override;
    void onMatchResumed(GamePlayScript& t, const SavedMatch& saved) override;

    // The texts, for the tests.
    static std::string sideTotals(const GamePlayScript& t);
    static std::string handSummary(const GamePlayScript& t, int ourChange, int theirChange);
    // The doubles and the Pair of the hand, a line each ("Zarazo doubled, You redoubled",
    // "Riru declared the Pair: bid 20 → 16"), or "".
    static std::string ruleFacts(const GamePlayScript& t);
    // What stands by a seat's name through the play: "Bid 20", "Doubled", "Pair"...
    static std::string seatMark(const GamePlayScript& t, int seat);
    static std::string gameOverReason(int ourScore, int theirScore);
    static std::string revealNote(const std::string& who, const std::string& suit);

  private:
    void showTurn(int seat);
    void showRevealNote(const std::string& text);
    void showSeatMarks(const GamePlayScript& t);
    void showSummary(const std::string& text, const std::string& facts);
    int mOurScoreBefore = 0, mTheirScoreBefore = 0;
};
