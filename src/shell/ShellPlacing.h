// Putting the built pieces of a shell screen where its shape has them, and at their size.
#pragma once
#include <string>

#include "platform/Vec.h"

namespace eng {
class Node;
}

namespace shell_placing {
// Moves the child `name` of `parent` to `at` (virtual pixels from the centre).
void put(eng::Node& parent, const std::string& name, eng::Vec2 at);
// Sizes the child's sprite, and its collider when it has one (a button).
void resize(eng::Node& parent, const std::string& name, eng::Vec2 size);
}  // namespace shell_placing
