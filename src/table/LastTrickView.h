// The last completed trick, shown in the middle of the table on request: while its button (or
// the L key) is held down, or from a tap on either until the next one. The four cards, each by
// its seat, the winner's marked. Only a view: it changes nothing of the hand and none of its
// timings.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "platform/Collider.h"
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
    void onMatchResumed(GamePlayScript& t, const SavedMatch& saved) override;

    // A trick has been taken; it becomes the last trick.
    void record(const std::vector<Play>& trick, int winner);
    // A new deal: there is no last trick until its first trick is taken.
    void clear();
    void toggle();
    // The button or the L key went down (true) or was let go (false): shown while it is held.
    void press(bool down);
    // The button was clicked (or the L key let go): a tap toggles, the end of a hold has
    // already hidden the view.
    void click();
    void update() override {
        mReleaseWasHold = false;
        idleUntilInput(true);  // until a hold ends again
    }
    // A press at least this long is a hold, shown only until it is let go.
    static constexpr double kHoldSeconds = 0.35;
    bool available() const { return !mTrick.empty(); }
    bool isShowing() const;
    const std::vector<Play>& trick() const { return mTrick; }
    int winner() const { return mWinner; }

  private:
    void fill();
    void show(bool on);
    std::vector<Play> mTrick;
    int mWinner = -1;
    bool mPressed = false, mShownBeforePress = false;
    bool mReleaseWasHold = false;  // until the next frame: the click of that release is spent
    double mPressedAt = 0;
};

// Passes the presses of the view's button on to it (the button itself only sees clicks); a
// release always, so a hold ends even if the button went away meanwhile.
class LastTrickButtonPress : public eng::Component, public eng::PointerHandler {
  public:
    LastTrickView* mView = nullptr;
    void onPointerPress(bool down) override {
        if (mView && (!down || isActiveAndEnabled())) mView->press(down);
    }
};

// Builds the view and its button under the table's interface root.
LastTrickView& buildLastTrickView(eng::Node& table, eng::Node& ui, eng::Node& hud,
                                  eng::Vec2 buttonAt, int depth);
