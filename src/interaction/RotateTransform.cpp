// Constant turning (see RotateTransform.h).
#include "interaction/RotateTransform.h"

#include "platform/Node.h"
#include "platform/World.h"

// Adds Speed times the frame's seconds, so the turning rate is independent of frame rate.
void RotateTransform::update() {
    const float dt = float(world().deltaTime());
    node().setLocalRotation(node().localRotation() + Speed * dt);
}
