// The once-per-run manager pattern: the first instance registers and survives scene loads;
// a later one removes its own node (at once, or at the end of the frame).
#pragma once
#include <cstdint>
#include <typeinfo>

#include "platform/Node.h"
#include "platform/World.h"

namespace eng {

enum class DuplicatePolicy { DestroyAtOnce, DestroyAtEndOfFrame };

// Call from awake(). Returns true when `self` is (now) the registered instance.
template <class T>
bool claimSingleton(T& self, DuplicatePolicy policy) {
    World& w = self.world();
    Component* existing = w.singleton(typeid(T));
    if (existing && existing != &self) {
        if (policy == DuplicatePolicy::DestroyAtOnce)
            self.node().destroyImmediate();
        else
            self.node().destroy();
        return false;
    }
    w.setSingleton(typeid(T), &self);
    self.node().dontDestroyOnLoad();
    return true;
}

// The registered instance, or nullptr. Asked for many times a frame, so the last answer is
// kept until the singletons change (revisions are never reused, across worlds too).
template <class T>
T* findSingleton(World& w) {
    thread_local struct {
        std::uint64_t revision = 0;
        Component* found = nullptr;
    } last;
    if (last.revision != w.singletonsRevision()) {
        last.found = w.singleton(typeid(T));
        last.revision = w.singletonsRevision();
    }
    return static_cast<T*>(last.found);
}

// The registered instance; creates a node named `nodeName` carrying a T when none exists.
template <class T>
T& singletonInstance(World& w, const char* nodeName) {
    if (T* t = findSingleton<T>(w)) return *t;
    Node& n = w.createNode(nodeName);
    return n.addComponent<T>();
}

// Call from onDestroy(): forgets the instance if it is `self`.
template <class T>
void releaseSingleton(T& self) {
    World& w = self.world();
    if (w.singleton(typeid(T)) == &self) w.setSingleton(typeid(T), nullptr);
}

}  // namespace eng
