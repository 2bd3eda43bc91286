// Input queued by the front end (or the autopilot) and delivered at the start of a frame.
#pragma once
#include <vector>

#include "platform/Vec.h"

namespace eng {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    int touchId = 0;
    PointerPhase phase = PointerPhase::Down;
    Vec2 screenPx{};  // pixels, origin top-left, y down (as the window reports them)
};

class Input {
  public:
    void queuePointer(PointerEvent e) { mQueue.push_back(e); }
    void queueBack() { mBackQueued = true; }
    // The back key went down in this frame.
    bool backKeyDown() const { return mBackDown; }
    // Touch id of the pointer event being delivered.
    int currentTouchId() const { return mCurrentTouch; }
    bool hasQueued() const { return mBackQueued || !mQueue.empty(); }

  private:
    friend class World;
    std::vector<PointerEvent> mQueue;
    bool mBackQueued = false;
    bool mBackDown = false;
    int mCurrentTouch = 0;
};

}  // namespace eng
