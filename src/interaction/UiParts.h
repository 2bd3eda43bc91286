// The smallest pieces the scenes' interfaces are built from: a placed node, a sprite of the
// interface atlas, a text label, a button, a veil. Shared by the title, about and game scenes.
#pragma once
#include <functional>
#include <string>

#include "interaction/TallWindow.h"
#include "platform/Button.h"
#include "platform/Node.h"
#include "platform/Vec.h"
#include "platform/Widgets.h"
#include "platform/World.h"

// Every scene's cloth is this large (the widest and the tallest screens included): one
// picture, painted once, serves the title, the table and the rest.
inline constexpr float kClothWidth = 2560;
inline constexpr float kClothHeight = 720.0f * (16.0f / 9.0f) / tall_window::kAspect;

// A child node at `at` (local units of the parent; virtual pixels under a UIRoot).
eng::Node& makeNode(eng::Node& parent, const std::string& name, eng::Vec2 at);
// A sprite of the interface atlas on `node`.
eng::Sprite& addSprite(eng::Node& node, const std::string& spriteName, eng::Vec2 size, int depth);
// A child node at `at` carrying a label with `text`.
eng::Label& addLabel(eng::Node& parent, const std::string& name, eng::Vec2 at,
                     const std::string& text, float fontSize, int depth, bool bold = false);
// A root node with a UIRoot: its children are placed in virtual pixels of a 720-pixel-tall
// screen, origin at the centre, y up.
eng::Node& makeUiRoot(eng::World& world, const std::string& name);
// A pressable "button" sprite (tag = name) with an optional bold caption of `captionSize`.
eng::Button& makeButton(eng::Node& parent, const std::string& name, eng::Vec2 at, eng::Vec2 size,
                        int depth, const std::string& caption, float captionSize,
                        std::function<void(eng::Button&)> onClick);
// A dark veil of `size` named "Veil" that also takes every touch meant for what lies below;
// a tint's alpha lightens it.
eng::Node& makeVeil(eng::Node& parent, eng::Vec2 size, int depth, eng::Color tint = {});
// A yes-or-no question named `name`: a veil over the cloth, a panel with the question, Yes
// and No under it; built hidden.
eng::Node& makeQuestionDialog(eng::Node& parent, const std::string& name,
                              const std::string& question, int depth, const std::string& yesName,
                              std::function<void(eng::Button&)> onYes, const std::string& noName,
                              std::function<void(eng::Button&)> onNo);
// Laying a built panel out again: a label's text size, and a button moved and sized with its
// touch area and its caption's text (each does nothing for a missing node).
void setTextSize(eng::Node* node, float size);
void placeButton(eng::Node* button, eng::Vec2 at, eng::Vec2 size, float textSize);
// A line longer than 40 characters broken in two at the space nearest its middle, for a
// narrow screen.
std::string inTwoLines(const std::string& line);
// A text broken at spaces into lines of at most `width` characters (a longer word stands on a
// line of its own).
std::string inLinesOf(const std::string& text, std::size_t width);
