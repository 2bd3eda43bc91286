// Keyboard play of a scene: Tab and the arrows move a focus ring over what a tap could reach,
// Enter or Space presses it. With nothing focused, Enter does the natural thing: it presses
// the scene's main button, the first open choice of a dialog, or plays the first playable
// card. The ring is drawn only once a key has been used, and hides again at a touch.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Vec.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class KeyFocus : public eng::Component {
  public:
    struct Target {
        eng::Node* node = nullptr;  // the ring frames its collider
        std::function<void()> activate;
        int ringDepth = 0;
        // What the ring frames instead of the whole collider (a card partly under another).
        std::optional<eng::Rect> frame;
    };

    // Targets the scene adds besides its buttons (the table: the user's playable cards).
    std::function<std::vector<Target>()> extraTargets;
    // Buttons that are always there are the direct children of this node; any other button
    // that can be reached belongs to an open dialog, and the keys then stay inside it.
    eng::Node* mBaseParent = nullptr;
    // The base button Enter presses when nothing is focused (the title's Play).
    std::string mMainButton;
    // Extra keys the scene handles itself before the focus moves (digits of a bid...);
    // returns true when it used the key.
    std::function<bool(const eng::KeyPress&)> onKey;

    void start() override;
    void update() override;

    // Moves the focus to a target (a hint); the ring shows it once a key has been used.
    void focusOn(eng::Node* node) { focus(node); }
    // What the ring frames now (nullptr: nothing focused).
    eng::Node* focused() const;
    bool ringShown() const;

    static constexpr float kRingMargin = 0.02f;  // world units around the target

  private:
    struct Pick;
    Pick collect() const;
    void handle(const eng::KeyPress& key, const Pick& pick);
    void move(const eng::KeyPress& key, const Pick& pick);
    void placeRing(const Pick& pick);
    void settle(const Pick& pick);
    eng::Node* current() const;  // the focus as last settled
    void focus(eng::Node* node);

    eng::Node* mFocused = nullptr;
    std::weak_ptr<void> mFocusedLife;
    bool mKeyUsed = false;
    bool mHadExtras = false;
    bool mWasModal = false;
    bool mSettled = false;  // the focus follows the scene as it is now
    eng::Node* mRing = nullptr;
    eng::Sprite* mRingSprite = nullptr;
};
