/*
 * Supplies game time and drives a world's frames with it. The run functions repeat one step: the
 * virtual clock chooses the next time, then the world runs a frame at it. Fast-forward jumps to
 * the next due event only when the world wants no frame; otherwise the clock takes a fixed step.
 */
#include "platform/Clock.h"

#include <algorithm>
#include <limits>

#include "platform/World.h"

namespace eng {

RealClock::RealClock(double speed) : mStart(std::chrono::steady_clock::now()), mSpeed(speed) {}

double RealClock::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count() *
           mSpeed;
}

double VirtualClock::advance(World& world) {
    return advance(world, std::numeric_limits<double>::infinity());
}

double VirtualClock::advance(World& world, double limit) {
    if (mFastForward && !world.wantsFrame()) {
        if (auto due = world.nextDueTime()) {
            // An event due at 100 with a limit of 10 moves the clock only to 10.
            const double target = std::min(*due, limit);
            if (target > mNow) {
                // Jump: later fixed steps count from here.
                mNow = target;
                mBase = mNow;
                mFrames = 0;
            }
            return mNow;
        }
    }
    ++mFrames;
    // The inner max keeps time from running backwards: at 5 with a limit of 3, the clock stays at
    // 5.
    mNow = std::min(mBase + double(mFrames) * mStep, std::max(limit, mNow));
    return mNow;
}

bool runUntil(World& world, VirtualClock& clock, const std::function<bool()>& done,
              double maxSeconds) {
    const double end = clock.now() + maxSeconds;
    // Tested before the time limit, so a condition met by the last frame still counts.
    while (!done()) {
        if (clock.now() >= end) return false;
        world.frame(clock.advance(world, end));
    }
    return true;
}

void runFor(World& world, VirtualClock& clock, double seconds) {
    const double end = clock.now() + seconds;
    do {
        world.frame(clock.advance(world, end));
    } while (clock.now() < end);
}

void runFrames(World& world, VirtualClock& clock, int frames) {
    for (int i = 0; i < frames; ++i) world.frame(clock.advance(world));
}

}  // namespace eng
