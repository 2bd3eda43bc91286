// Timed sequences as C++20 coroutines: `co_await wait(0.7)`, `co_await nextFrame()`.
// A sequence belongs to the component that started it and dies with it. Take parameters
// by value: references dangle once the sequence has suspended.
#pragma once
#include <exception>
#include <memory>

#include "platform/StdCompat.h"

namespace eng {

class World;
struct SequenceState;
using SequenceHandle = std::shared_ptr<SequenceState>;

struct SequencePromise;

class Sequence {
  public:
    using promise_type = SequencePromise;
    explicit Sequence(compat::coro::coroutine_handle<SequencePromise> h) : mHandle(h) {}
    Sequence(Sequence&& o) noexcept : mHandle(o.mHandle) { o.mHandle = {}; }
    Sequence& operator=(Sequence&&) = delete;
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (mHandle) mHandle.destroy();
    }
    compat::coro::coroutine_handle<SequencePromise> release() {
        auto h = mHandle;
        mHandle = {};
        return h;
    }

  private:
    compat::coro::coroutine_handle<SequencePromise> mHandle;
};

// Owns a coroutine frame; destroyed by the world at a safe point.
struct SequenceState {
    compat::coro::coroutine_handle<SequencePromise> handle;
    bool cancelled = false;
    ~SequenceState();
};

struct SequencePromise {
    World* world = nullptr;
    std::weak_ptr<SequenceState> self;
    Sequence get_return_object() {
        return Sequence(compat::coro::coroutine_handle<SequencePromise>::from_promise(*this));
    }
    compat::coro::suspend_always initial_suspend() noexcept { return {}; }
    compat::coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
};

inline SequenceState::~SequenceState() {
    if (handle) handle.destroy();
}

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(compat::coro::coroutine_handle<SequencePromise> h);
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(compat::coro::coroutine_handle<SequencePromise> h);
    void await_resume() const noexcept {}
};

// Resumes at the first frame whose time is at or after now + seconds; 0 (or less) means
// the next frame.
inline WaitSeconds wait(double seconds) {
    return WaitSeconds{seconds};
}
inline NextFrame nextFrame() {
    return NextFrame{};
}

}  // namespace eng
