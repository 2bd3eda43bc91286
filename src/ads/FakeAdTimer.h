// Runs the scripted ad fakes' delayed notifications on the world's clock.
#pragma once
#include <functional>
#include <memory>

#include "platform/Component.h"
#include "platform/World.h"

class FakeAdTimer : public eng::Component {
  public:
    // Runs `fn` after `seconds` of game time on a persistent timer node of `world`.
    static void after(eng::World& world, double seconds, std::function<void()> fn);
};
