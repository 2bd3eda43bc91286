#include "interaction/UiParts.h"

#include "interaction/UiAtlas.h"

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
