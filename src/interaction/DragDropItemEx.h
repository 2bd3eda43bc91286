// The user's drag-and-drop of a card: lifts a pressed card above all others, lets it follow
// the touch, and on release either returns it to the hand or announces it as played.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/Collider.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Node.h"
#include "platform/Vec.h"
#include "platform/Widgets.h"

// Timings and depths of the gesture.
namespace drag {
inline constexpr std::int32_t kLiftDepth = 600;   // a pressed card is drawn at least here
inline constexpr std::int32_t kLiftMargin = 10;   // above the highest card when that is higher
inline constexpr double kReturnDuration = 0.2;    // back into the hand, ease-out quadratic
inline constexpr double kStraightenDelay = 0.03;  // the straightening tween, linear
inline constexpr double kStraightenDuration = 0.1;
inline constexpr const char* kHandAreaName = "PlayerCollider";
inline constexpr float kTapSlopPixels = 12;  // a press that moves less than this is a tap
}  // namespace drag

class DragDropItemEx : public eng::Component, public eng::PointerHandler {
  public:
    // The card may be pressed and dragged; written only by the table controller.
    bool mIsActive = false;
    // These events are per thread, as every world lives on one thread.
    // Raised with the card object when the user releases a card outside the hand area.
    static thread_local eng::Event<eng::Node*> onCardDropped;
    // Raised with the card object when a card the user may not play is pressed.
    static thread_local eng::Event<eng::Node*> onBlockedCardPressed;
    // Raised when the user picks a card up (true) and lets it go or it is put down (false).
    static thread_local eng::Event<eng::Node*, bool> onCardHeld;

    void awake() override;
    void onDisable() override;

    void OnPress(bool isPressed);
    void OnDrag(eng::Vec2 delta);
    void Drop();
    bool isInsideDeckContainer();
    void rotate(bool turned);
    void updateCurrentLocation();
    // Plays the card from where it rests, as a drop on the table does (the keyboard's play);
    // false when the card may not be played now.
    bool playNow();

    void onPointerPress(bool isPressed) override { OnPress(isPressed); }
    void onPointerDrag(eng::Vec2 deltaPixels) override { OnDrag(deltaPixels); }

    bool isPressed() const { return mPressed; }
    bool isDragging() const { return mIsDragging; }
    std::int32_t touchId() const { return mTouchID; }
    eng::Vec3 currentLocation() const { return mCurrentLocation; }

  private:
    void putDown();
    void restDepthAndParent();
    void setColliderEnabled(bool enabled);
    std::int32_t liftDepth() const;
    std::int32_t drawnDepth() const;
    float pixelToLocalFactor() const;

    bool mPressed = false;
    std::int32_t mTouchID = 0;
    bool mIsDragging = false;
    float mTravelPixels = 0;  // how far the current press has moved
    eng::Node* mTrans = nullptr;
    eng::UIRoot* mRoot = nullptr;
    std::weak_ptr<void> mRootLife;
    eng::Vec3 mCurrentLocation{};
    // Where the card rested before the press: its drawn depth and its parent.
    std::int32_t mRestDepth = 0;
    eng::Node* mHomeParent = nullptr;
    std::weak_ptr<void> mHomeParentLife;
    eng::Node* mDeckContainer = nullptr;
    std::weak_ptr<void> mDeckContainerLife;
};
