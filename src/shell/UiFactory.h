// Small helpers that build the user-interface nodes of the shell's scenes.
#pragma once
#include <functional>
#include <string>

#include "platform/Node.h"
#include "platform/Vec.h"
#include "platform/World.h"

namespace eng {
class Label;
}

// A root node with a UIRoot: its children are placed in virtual pixels of a 720-pixel-tall
// screen, origin at the centre, y up.
eng::Node& makeUiRoot(eng::World& world, const std::string& name);

// A sprite of the UI atlas.
eng::Node& makeSprite(eng::Node& parent, const std::string& name, const std::string& sprite,
                      eng::Vec2 position, eng::Vec2 size, int depth);

eng::Label& makeLabel(eng::Node& parent, const std::string& name, const std::string& text,
                      eng::Vec2 position, float fontSize, int depth, bool bold = false);

// A pressable sprite (tag = name) with an optional caption; clicks call `onClick`.
eng::Node& makeButton(eng::Node& parent, const std::string& name, const std::string& caption,
                      eng::Vec2 position, eng::Vec2 size, int depth, std::function<void()> onClick,
                      const std::string& sprite = "button");

// A translucent full-screen veil that also takes every touch meant for what lies below.
eng::Node& makeVeil(eng::Node& parent, const std::string& name, int depth);
