// The smallest pieces the scenes' interfaces are built from: a placed node, a sprite of the
// interface atlas, a text label. Shared by the title, about and game scenes.
#pragma once
#include <string>

#include "platform/Node.h"
#include "platform/Vec.h"
#include "platform/Widgets.h"

// A child node at `at` (local units of the parent; virtual pixels under a UIRoot).
eng::Node& makeNode(eng::Node& parent, const std::string& name, eng::Vec2 at);
// A sprite of the interface atlas on `node`.
eng::Sprite& addSprite(eng::Node& node, const std::string& spriteName, eng::Vec2 size, int depth);
// A child node at `at` carrying a label with `text`.
eng::Label& addLabel(eng::Node& parent, const std::string& name, eng::Vec2 at,
                     const std::string& text, float fontSize, int depth, bool bold = false);
