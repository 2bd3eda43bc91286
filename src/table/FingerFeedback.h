// Feedback under the finger: a held card rises off the table and casts a shadow, and the place
// it may be dropped on lights up; a card the user may not play shakes when pressed and the
// table says why ("Follow suit: Hearts"). Drawn by its own elements; the notification is left
// alone.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Sequence.h"
#include "platform/Vec.h"

namespace eng {
class Node;
}  // namespace eng
class GamePlayScript;

class FingerFeedback : public eng::Component {
  public:
    // Wired by the scene.
    GamePlayScript* mTable = nullptr;
    eng::Node* mDropGlow = nullptr;  // over seat 0's place in the middle
    eng::Node* mShadow = nullptr;    // a world node that follows the held card
    eng::Node* mReason = nullptr;  // why a card may not be played: a backing with the label "Text"

    static constexpr double kReasonSeconds = 1.6;
    static constexpr double kShakeStep = 0.05;
    static constexpr float kShakeAngle = 9;
    // How far a held card's face rises above where the drag rules put its node (world units).
    static constexpr float kLift = 0.08f;

    // What the table says when a card of another suit is pressed while the led one is held.
    static std::string reason(const std::string& ledSuit);

    void onEnable() override;
    void onDisable() override;
    void update() override;

    void onHeld(eng::Node* card, bool held);
    void onBlocked(eng::Node* card);
    eng::Node* heldCard() const;

  private:
    eng::Sequence shake(eng::Node* card);
    void lift(eng::Node* card);
    void lower();
    eng::Node* mHeld = nullptr;
    std::weak_ptr<void> mHeldLife;
    // The layers of the raised card and where they lay before it rose.
    struct RaisedLayer {
        eng::Node* layer;
        std::weak_ptr<void> life;
        eng::Vec3 restAt;
    };
    std::vector<RaisedLayer> mRaised;
    eng::EventToken mHeldToken = 0, mBlockedToken = 0;
    bool mSubscribed = false;
    double mReasonUntil = 0;
};
