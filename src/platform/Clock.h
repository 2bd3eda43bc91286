// Game time sources: real time for the desktop (scaled by an animation speed), and a
// virtual clock that steps fixed frames or jumps straight to the next due event.
#pragma once
#include <chrono>
#include <functional>

namespace eng {

class World;

class RealClock {
  public:
    explicit RealClock(double speed = 1.0);
    double now() const;  // seconds of game time since construction
    double speed() const { return mSpeed; }

  private:
    std::chrono::steady_clock::time_point mStart;
    double mSpeed;
};

class VirtualClock {
  public:
    explicit VirtualClock(double frameStep = 1.0 / 60.0, bool fastForward = false)
        : mStep(frameStep), mFastForward(fastForward) {}
    double now() const { return mNow; }
    double frameStep() const { return mStep; }
    bool fastForward() const { return mFastForward; }
    void setFastForward(bool ff) { mFastForward = ff; }
    // The time of the next frame for this world: one step on, or (fast-forward, nothing
    // needing a frame) the next due event.
    double advance(World& world);
    // As above, never past `limit`.
    double advance(World& world, double limit);

  private:
    double mNow = 0;
    long long mFrames = 0;  // fixed steps taken from the last jump, to avoid drift
    double mBase = 0;
    double mStep;
    bool mFastForward;
};

// Runs frames until `done` holds or `maxSeconds` of game time have passed since the call.
// Returns whether `done` held.
bool runUntil(World& world, VirtualClock& clock, const std::function<bool()>& done,
              double maxSeconds);
// Runs frames for `seconds` of game time (at least one frame).
void runFor(World& world, VirtualClock& clock, double seconds);
void runFrames(World& world, VirtualClock& clock, int frames);

}  // namespace eng
