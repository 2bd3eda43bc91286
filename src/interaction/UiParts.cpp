/*
 * Builds interface pieces by hanging components on placed child nodes, the larger helpers calling
 * the smaller: a dialog is made of a veil, a panel, a label and two buttons. Depth numbers passed
 * down through the calls decide what lies on top. The re-layout functions work later on nodes
 * already built and find their parts by component type and by the child name "Caption". The
 * line-breaking functions touch no nodes and only turn one string into another.
 */
#include "interaction/UiParts.h"

#include "interaction/UiAtlas.h"
#include "platform/Collider.h"

eng::Node& makeNode(eng::Node& parent, const std::string& name, eng::Vec2 at) {
    eng::Node& n = parent.createChild(name);
    n.setLocalPosition({at.x, at.y, 0});
    return n;
}

eng::Sprite& addSprite(eng::Node& node, const std::string& spriteName, eng::Vec2 size, int depth) {
    auto& s = node.addComponent<eng::Sprite>();
    s.atlas = &uiAtlas();
    s.spriteName = spriteName;
    s.size = size;
    s.depth = depth;
    return s;
}

eng::Label& addLabel(eng::Node& parent, const std::string& name, eng::Vec2 at,
                     const std::string& text, float fontSize, int depth, bool bold) {
    eng::Node& n = makeNode(parent, name, at);
    auto& label = n.addComponent<eng::Label>();
    label.depth = depth;
    label.bold = bold;
    label.setFontSize(fontSize);
    label.setText(text);
    return label;
}

eng::Node& makeUiRoot(eng::World& world, const std::string& name) {
    eng::Node& root = world.createNode(name);
    root.addComponent<eng::UIRoot>();
    return root;
}

eng::Button& makeButton(eng::Node& parent, const std::string& name, eng::Vec2 at, eng::Vec2 size,
                        int depth, const std::string& caption, float captionSize,
                        std::function<void(eng::Button&)> onClick) {
    eng::Node& n = makeNode(parent, name, at);
    addSprite(n, "button", size, depth);
    n.addComponent<eng::Collider>().size = size;
    auto& button = n.addComponent<eng::Button>();
    button.tag = name;
    button.onClick = std::move(onClick);
    // The name must stay the one placeButton looks up, and the extra depth keeps the text above
    // the button's own sprite.
    if (!caption.empty()) addLabel(n, "Caption", {0, 0}, caption, captionSize, depth + 1, true);
    return button;
}

eng::Node& makeVeil(eng::Node& parent, eng::Vec2 size, int depth, eng::Color tint) {
    eng::Node& veil = makeNode(parent, "Veil", {0, 0});
    addSprite(veil, "dim", size, depth).color = tint;
    // The collider covers the same area as the sprite and takes its depth from it, so what should
    // stay pressable must have a greater depth than the veil.
    veil.addComponent<eng::Collider>().size = size;
    return veil;
}

eng::Node& makeQuestionDialog(eng::Node& parent, const std::string& name,
                              const std::string& question, int depth, const std::string& yesName,
                              std::function<void(eng::Button&)> onYes, const std::string& noName,
                              std::function<void(eng::Button&)> onNo) {
    eng::Node& dialog = parent.createChild(name);
    // The dialog uses five depths: with depth 10 the veil is at 10, the panel 11, the question 12,
    // the buttons 13 and their captions 14, so anything meant to lie above it starts at 15.
    makeVeil(dialog, {kClothWidth, kClothHeight}, depth);
    addSprite(makeNode(dialog, "Panel", {0, 0}), "panel", {560, 300}, depth + 1);
    addLabel(dialog, "Question", {0, 60}, question, 36, depth + 2, true);
    makeButton(dialog, yesName, {-120, -70}, {180, 70}, depth + 3, "Yes", 31.5f, std::move(onYes));
    makeButton(dialog, noName, {120, -70}, {180, 70}, depth + 3, "No", 31.5f, std::move(onNo));
    dialog.setActive(false);
    return dialog;
}

std::string inTwoLines(const std::string& line) {
    constexpr std::size_t kLongLine = 40;
    if (line.size() <= kLongLine) return line;
    const std::size_t middle = line.size() / 2;
    const std::size_t before = line.rfind(' ', middle), after = line.find(' ', middle);
    std::size_t at = before;
    // The nearer space wins and a tie keeps the earlier one. In a line of 50 characters the middle
    // is 25; with spaces at 20 and 28 the distances are 5 and 3, so it breaks at 28. Without any
    // space both searches fail and the line comes back whole.
    if (at == std::string::npos || (after != std::string::npos && after - middle < middle - at))
        at = after;
    if (at == std::string::npos) return line;
    return line.substr(0, at) + "\n" + line.substr(at + 1);
}

std::string inLinesOf(const std::string& text, std::size_t width) {
    std::string out, line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // The 1 counts the joining space. With width 10, "one two three" first gives "one two"
        // (7); adding "three" would make 13, so a new line starts. The check for an empty line
        // keeps an overlong word from putting a blank line before itself.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    return out + line;
}

void setTextSize(eng::Node* node, float size) {
    if (auto* label = node ? node->getComponent<eng::Label>() : nullptr) label->setFontSize(size);
}

void placeButton(eng::Node* button, eng::Vec2 at, eng::Vec2 size, float textSize) {
    if (!button) return;
    button->setLocalPosition({at.x, at.y, 0});
    if (auto* sprite = button->getComponent<eng::Sprite>()) sprite->size = size;
    // The touch area must follow the sprite, or presses would still be taken over the old size.
    if (auto* area = button->getComponent<eng::Collider>()) area->size = size;
    setTextSize(button->child("Caption"), textSize);
}
