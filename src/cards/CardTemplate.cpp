// The card template: its layer layout, and the deep copy the deck makes of it.
#include "cards/CardTemplate.h"

#include "cards/Card.h"
#include "cards/CardAtlas.h"
#include "platform/Collider.h"
#include "platform/Widgets.h"

namespace {

eng::Sprite& addSpriteLayer(eng::Node& card, const char* name, eng::Vec3 position, eng::Vec2 size,
                            int depth, bool active) {
    eng::Node& layer = card.createChild(name);
    layer.setLocalPosition(position);
    layer.setActive(active);
    eng::Sprite& sprite = layer.addComponent<eng::Sprite>();
    sprite.atlas = &cardAtlas();
    sprite.size = size;
    sprite.depth = depth;
    return sprite;
}

eng::Image& addImageLayer(eng::Node& card, const char* name, const char* resource, eng::Vec2 size,
                          int depth) {
    eng::Node& layer = card.createChild(name);
    layer.setActive(false);
    eng::Image& image = layer.addComponent<eng::Image>();
    image.resource = resource;
    image.size = size;
    image.depth = depth;
    return image;
}

void copyWidget(const eng::Widget& from, eng::Widget& to) {
    to.depth = from.depth;
    to.size = from.size;
    to.color = from.color;
    to.setEnabled(from.enabled());
}

// Copies the component types a card template carries; others are left to the caller.
template <class T>
const T* exactly(const eng::Component& c) {
    return c.exactType() == &typeid(T) ? static_cast<const T*>(&c) : nullptr;
}

void copyComponent(const eng::Component& from, eng::Node& to) {
    // Exact types only: a pointer compare per type keeps the 32 copies of every hand cheap.
    if (auto* card = exactly<Card>(from)) {
        Card& c = to.addComponent<Card>();
        c.mEnSuit = card->mEnSuit;
        c.mEnRank = card->mEnRank;
        c.mEnRank29 = card->mEnRank29;
        c.mDepth = card->mDepth;
        c.IsFaceDown = card->IsFaceDown;
        c.setEnabled(card->enabled());
    } else if (auto* sprite = exactly<eng::Sprite>(from)) {
        eng::Sprite& s = to.addComponent<eng::Sprite>();
        copyWidget(*sprite, s);
        s.atlas = sprite->atlas;
        s.spriteName = sprite->spriteName;
    } else if (auto* image = exactly<eng::Image>(from)) {
        eng::Image& i = to.addComponent<eng::Image>();
        copyWidget(*image, i);
        i.resource = image->resource;
    } else if (auto* label = exactly<eng::Label>(from)) {
        eng::Label& l = to.addComponent<eng::Label>();
        copyWidget(*label, l);
        l.align = label->align;
        l.bold = label->bold;
        l.setFontSize(label->fontSize());
        l.setText(label->text());
    } else if (auto* collider = exactly<eng::Collider>(from)) {
        eng::Collider& c = to.addComponent<eng::Collider>();
        c.size = collider->size;
        c.offset = collider->offset;
        c.depth = collider->depth;
        c.setEnabled(collider->enabled());
    }
}

void copyInto(const eng::Node& from, eng::Node& to) {
    // Inactive first, so the copy's components wake up only once it is complete.
    to.setActive(false);
    to.setLocalPosition(from.localPosition());
    to.setLocalRotation(from.localRotation());
    to.setLocalScale(from.localScale());
    to.setAlpha(from.alpha());
    for (const auto& component : from.components()) copyComponent(*component, to);
    for (const eng::Node* child : from.children()) {
        if (child->isDestroyed()) continue;
        copyInto(*child, to.createChild(child->name()));
    }
    to.setActive(from.activeSelf());
}

}  // namespace

eng::Node& buildCardTemplate(eng::Node& parent) {
    eng::Node& card = parent.createChild("CardTemplate");
    card.setActive(false);
    const int d = Card::kTemplateDepth;

    // The root sprite carries the base depth; it draws nothing itself.
    eng::Sprite& root = card.addComponent<eng::Sprite>();
    root.atlas = &cardAtlas();
    root.size = {kCardWidth, kCardHeight};
    root.depth = d;
    card.addComponent<Card>().mDepth = d;
    eng::Collider& collider = card.addComponent<eng::Collider>();
    collider.size = {kCardWidth, kCardHeight};

    const float w = kCardWidth, h = kCardHeight;
    addSpriteLayer(card, "CardBack", {0, 0, 0}, {w, h}, d - 2, true).spriteName = "back5";
    addSpriteLayer(card, "Number", {-w * 0.36f, h * 0.39f, 0}, {w * 0.2f, h * 0.16f}, d - 1, false);
    addSpriteLayer(card, "symbol_center", {0, 0, 0}, {w * 0.6f, h * 0.58f}, d - 1, false);
    addSpriteLayer(card, "symbol_top_left", {-w * 0.36f, h * 0.24f, 0}, {w * 0.15f, w * 0.15f},
                   d - 1, false);
    // The bottom-right corner is the top-left one turned half round.
    addSpriteLayer(card, "symbol_bot_right", {w * 0.36f, -h * 0.39f, 0}, {w * 0.15f, w * 0.15f},
                   d - 1, false)
        .node()
        .setLocalRotation({0, 0, 180});
    addImageLayer(card, "highlight", "cards/highlight", {w * 1.1f, h * 1.07f}, d + 1);
    addImageLayer(card, "overlay", "cards/overlay", {w, h}, d + 3);
    return card;
}

eng::Node& cloneCardTemplate(eng::Node& templ, eng::Node& parent) {
    eng::Node& copy = parent.createChild(templ.name());
    copyInto(templ, copy);
    return copy;
}
