// The last completed trick, shown in the middle of the table on request (its button or the
// L key): the four cards, each by its seat, the winner's marked. Only a view: it changes
// nothing of the hand and none of its timings.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "platform/Component.h"
#include "platform/Vec.h"
#include "table/TableObserver.h"

namespace eng {
class Node;
}

class LastTrickView : public eng::Component, public TableObserver {
  public:
    struct Play {
        int seat = 0;
        Card::SUIT suit = Card::SUIT::Heart;
        Card::RANK rank = Card::RANK::Ace;
    };

    // Wired by the scene.
    eng::Node* mPanel = nullptr;   // the view, hidden until asked for
    eng::Node* mButton = nullptr;  // shown while there is a trick to look at
    std::array<eng::Node*, 4> mTiles{};
    std::array<eng::Node*, 4> mWinnerMarks{};

    void onDeckReady(GamePlayScript&) override { clear(); }
    void onTrickTaken(GamePlayScript& t, int winner) override;

    // A trick has been taken; it becomes the last trick.
    void record(const std::vector<Play>& trick, int winner);
    // A new deal: there is no last trick until its first trick is taken.
    void clear();
    void toggle();
    bool available() const { return !mTrick.empty(); }
    bool isShowing() const;
    const std::vector<Play>& trick() const { return mTrick; }
    int winner() const { return mWinner; }

  private:
    void fill();
    std::vector<Play> mTrick;
    int mWinner = -1;
};

// Builds the view and its button under the table's interface root.
LastTrickView& buildLastTrickView(eng::Node& table, eng::Node& ui, eng::Node& hud,
                                  eng::Vec2 buttonAt, int depth);
