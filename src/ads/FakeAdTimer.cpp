// The persistent timer node shared by the ad fakes.
#include "ads/FakeAdTimer.h"

#include "platform/Node.h"
#include "platform/Singleton.h"

// Finds the world's one timer component, creating and registering it on first use, then queues the
// callback there; the node survives scene loads, so pending answers do too.
void FakeAdTimer::after(eng::World& world, double seconds, std::function<void()> fn) {
    FakeAdTimer* timer = eng::findSingleton<FakeAdTimer>(world);
    if (!timer) {
        eng::Node& n = world.createNode("FakeAdTimer");
        n.dontDestroyOnLoad();
        timer = &n.addComponent<FakeAdTimer>();
        world.setSingleton(typeid(FakeAdTimer), timer);
    }
    timer->invoke(std::move(fn), seconds);
}
