// Keeps an object turning at a constant angular speed (the busy indicator's ring).
#pragma once
#include "platform/Component.h"
#include "platform/Vec.h"

namespace eng {
class World;
}

class RotateTransform : public eng::Component {
  public:
    eng::Vec3 Speed{0, 20, 0};  // degrees per second about the object's own x, y and z axes

    void update() override;
};

// A busy ring turns on its own: frames must keep coming while one shows.
bool anythingTurning(eng::World& world);
