// Small helpers that build the user-interface nodes of the shell's scenes.
#include "shell/UiFactory.h"

#include "interaction/UiParts.h"
#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/Widgets.h"

namespace {
// Wide enough for any screen shape at 720 virtual pixels of height.
constexpr float kVeilWidth = 4000;
}  // namespace

// Creates a node directly in the world, with no parent, for the other helpers' nodes to be hung
// under.
eng::Node& makeUiRoot(eng::World& world, const std::string& name) {
    eng::Node& root = world.createNode(name);
    root.addComponent<eng::UIRoot>();
    return root;
}

eng::Node& makeSprite(eng::Node& parent, const std::string& name, const std::string& sprite,
                      eng::Vec2 position, eng::Vec2 size, int depth) {
    eng::Node& node = makeNode(parent, name, position);
    addSprite(node, sprite, size, depth);
    return node;
}

eng::Label& makeLabel(eng::Node& parent, const std::string& name, const std::string& text,
                      eng::Vec2 position, float fontSize, int depth, bool bold) {
    return addLabel(parent, name, position, text, fontSize, depth, bold);
}

// A button is a sprite node with a collider of the same size, so the area that reacts matches the
// picture. The node's name doubles as the button's tag.
eng::Node& makeButton(eng::Node& parent, const std::string& name, const std::string& caption,
                      eng::Vec2 position, eng::Vec2 size, int depth, std::function<void()> onClick,
                      const std::string& sprite) {
    eng::Node& node = makeSprite(parent, name, sprite, position, size, depth);
    node.addComponent<eng::Collider>().size = size;
    auto& button = node.addComponent<eng::Button>();
    button.tag = name;
    // The wrapper drops the Button argument, which callers here don't need. `onClick` must hold a
    // function: calling an empty std::function throws.
    button.onClick = [onClick = std::move(onClick)](eng::Button&) { onClick(); };
    // Without a caption no child is made. Otherwise the text scales with the height, 36 for a
    // button 80 high, and sits one depth above the sprite.
    if (!caption.empty())
        makeLabel(node, "Caption", caption, {0, 0}, size.y * 0.45f, depth + 1, true);
    return node;
}

// The collider spans the whole dimmed area, not just the visible part of it.
eng::Node& makeVeil(eng::Node& parent, const std::string& name, int depth) {
    eng::Node& node = makeSprite(parent, name, "dim", {0, 0}, {kVeilWidth, 720}, depth);
    node.addComponent<eng::Collider>().size = {kVeilWidth, 720};
    return node;
}
