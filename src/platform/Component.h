// Base of every behaviour attached to a node, with the lifecycle hooks, delayed calls,
// timed sequences (coroutines) and convenient access to the world's services.
#pragma once
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "platform/Callback.h"
#include "platform/Sequence.h"

namespace eng {

class Node;
class World;

class Component {
  public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Lifecycle, in this order: awake (once, when first active), onEnable (each time it
    // becomes active and enabled), start (once, before its first update), update (every frame),
    // onDisable, onDestroy.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    Node& node() const { return *mNode; }
    World& world() const;
    bool enabled() const { return mEnabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Runs fn after `seconds` of game time, unless this component is destroyed first.
    void invoke(Callback fn, double seconds);
    template <class T>
    void invoke(void (T::*operation)(), double seconds) {
        T* self = static_cast<T*>(this);
        invoke([self, operation] { (self->*operation)(); }, seconds);
    }
    // Starts a timed sequence owned by this component: its first step runs now; it is
    // destroyed (at its next suspension point) together with the component.
    void startSequence(Sequence sequence);

    std::weak_ptr<void> lifeToken() const { return mLife; }
    // The type it was added as (addComponent<T>): a cheap exact-type test.
    const std::type_info* exactType() const { return mExactType; }

  protected:
    // For an update with nothing to do until input comes: while idle, a frame that brings no
    // key, touch or back press skips it. Whatever else gives it work again ends the idling.
    void idleUntilInput(bool idle) { mIdleUntilInput = idle; }

  private:
    friend class Node;
    friend class World;
    Node* mNode = nullptr;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnabledCalled = false;  // onEnable ran without a matching onDisable
    bool mDestroyed = false;
    bool mHasUpdate = true;      // false when the concrete type does not override update()
    bool mHasStart = true;       // false when it does not override start()
    bool mWasSingleton = false;  // ever registered as a world singleton (to forget it at its end)
    bool mIdleUntilInput = false;
    const std::type_info* mExactType = nullptr;  // the type it was added as
    // Shares its node's lifetime (components die only with their node): set when attached.
    std::shared_ptr<char> mLife;
    std::vector<SequenceHandle> mSequences;
};

}  // namespace eng
