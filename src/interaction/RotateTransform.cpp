// Constant turning (see RotateTransform.h).
#include "interaction/RotateTransform.h"

#include "platform/Node.h"
#include "platform/World.h"

// Turns the node by Speed times the frame time, so the rate does not depend on the frame rate, and
// reports whether an active node still turns.
void RotateTransform::update() {
    const float dt = float(world().deltaTime());
    node().setLocalRotation(node().localRotation() + Speed * dt);
}

bool anythingTurning(eng::World& world) {
    bool turning = false;
    world.visit([&](eng::Node& n) {
        if (turning || !n.activeInHierarchy()) return;
        if (auto* r = n.getComponent<RotateTransform>()) turning = r->enabled();
    });
    return turning;
}
