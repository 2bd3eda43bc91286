// Input queued by the front end (or the autopilot) and delivered at the start of a frame.
#pragma once
#include <vector>

#include "platform/Vec.h"

namespace eng {

enum class PointerPhase { Down, Move, Up };

// Keys the game acts on besides the back key (the front end maps its own key codes here).
enum class Key { Left, Right, Up, Down, Enter, Space, Tab, BackTab, Digit, L, H, D, N, P, T };

struct KeyPress {
    Key key = Key::Enter;
    int digit = 0;  // 0..9 for Key::Digit
    bool operator==(const KeyPress&) const = default;
};

struct PointerEvent {
    int touchId = 0;
    PointerPhase phase = PointerPhase::Down;
    Vec2 screenPx{};  // pixels, origin top-left, y down (as the window reports them)
};

class Input {
  public:
    void queuePointer(PointerEvent e) { mQueue.push_back(e); }
    void queueBack() { mBackQueued = true; }
    void queueKey(KeyPress k) { mKeyQueue.push_back(k); }
    void queueKey(Key k) { mKeyQueue.push_back({k, 0}); }
    // A key let go (after its press: a key held down is shown by the frames in between).
    void queueKeyUp(Key k) { mKeyUpQueue.push_back({k, 0}); }
    // The back key went down in this frame.
    bool backKeyDown() const { return mBackDown; }
    // The back key went down while a full-screen overlay takes the input: it is the
    // overlay's to handle, and backKeyDown() stays false.
    bool overlayBackKeyDown() const { return mOverlayBackDown; }
    // Touch id of the pointer event being delivered.
    int currentTouchId() const { return mCurrentTouch; }
    // The keys that went down in this frame, in the order they were pressed.
    const std::vector<KeyPress>& keysDown() const { return mKeysDown; }
    bool keyDown(Key k) const {
        for (const KeyPress& p : mKeysDown)
            if (p.key == k) return true;
        return false;
    }
    // The keys let go in this frame.
    bool keyUp(Key k) const {
        for (const KeyPress& p : mKeysUp)
            if (p.key == k) return true;
        return false;
    }
    // A pointer went down in this frame (the keyboard's focus ring hides again).
    bool pointerWentDown() const { return mPointerDown; }
    bool hasQueued() const {
        return mBackQueued || !mQueue.empty() || !mKeyQueue.empty() || !mKeyUpQueue.empty();
    }

  private:
    friend class World;
    std::vector<PointerEvent> mQueue;
    bool mBackQueued = false;
    bool mBackDown = false;
    bool mOverlayBackDown = false;
    std::vector<KeyPress> mKeyQueue;
    std::vector<KeyPress> mKeysDown;
    std::vector<KeyPress> mKeyUpQueue;
    std::vector<KeyPress> mKeysUp;
    bool mPointerDown = false;
    int mCurrentTouch = 0;
};

}  // namespace eng
