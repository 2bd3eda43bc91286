// Keeps an object turning at a constant angular speed (the busy indicator's ring).
#pragma once
#include "platform/Component.h"
#include "platform/Vec.h"

class RotateTransform : public eng::Component {
  public:
    eng::Vec3 Speed{0, 20, 0};  // degrees per second about the object's own x, y and z axes

    void update() override;
};
