// The card template: its layer layout, and the deep copy the deck makes of it.
#include "cards/CardTemplate.h"

#include <type_traits>
#include <vector>

#include "cards/Card.h"
#include "cards/CardAtlas.h"
#include "platform/Collider.h"
#include "platform/Widgets.h"
#include "platform/World.h"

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

// The template's part types, copied field by field.
void copyFields(const Card& from, Card& to) {
    to.mEnSuit = from.mEnSuit;
    to.mEnRank = from.mEnRank;
    to.mEnRank29 = from.mEnRank29;
    to.mDepth = from.mDepth;
    to.IsFaceDown = from.IsFaceDown;
    to.mLayers.drawnFace = nullptr;  // its layers show the template's pictures again
    to.setEnabled(from.enabled());
}
void copyFields(const eng::Sprite& from, eng::Sprite& to) {
    copyWidget(from, to);
    to.atlas = from.atlas;
    to.spriteName = from.spriteName;
}
void copyFields(const eng::Image& from, eng::Image& to) {
    copyWidget(from, to);
    to.resource = from.resource;
}
void copyFields(const eng::Label& from, eng::Label& to) {
    copyWidget(from, to);
    to.align = from.align;
    to.bold = from.bold;
    to.setFontSize(from.fontSize());
    to.setText(from.text());
}
void copyFields(const eng::Collider& from, eng::Collider& to) {
    to.size = from.size;
    to.offset = from.offset;
    to.depth = from.depth;
    to.setEnabled(from.enabled());
}

// Calls fn(from as T) for the template part types (exact types only: a pointer compare per
// type keeps the 32 copies of every hand cheap); false for any other component.
template <class Fn>
bool withPartType(const eng::Component& from, Fn&& fn) {
    if (auto* card = exactly<Card>(from))
        fn(*card);
    else if (auto* sprite = exactly<eng::Sprite>(from))
        fn(*sprite);
    else if (auto* image = exactly<eng::Image>(from))
        fn(*image);
    else if (auto* label = exactly<eng::Label>(from))
        fn(*label);
    else if (auto* collider = exactly<eng::Collider>(from))
        fn(*collider);
    else
        return false;
    return true;
}

void copyComponent(const eng::Component& from, eng::Node& to) {
    withPartType(from, [&to](const auto& part) {
        using T = std::decay_t<decltype(part)>;
        copyFields(part, to.addComponent<T>());
    });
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

bool isTemplatePart(const eng::Component& c) {
    return withPartType(c, [](const auto&) {});
}

// copyInto over a switched-off copy (nothing in it wakes up meanwhile, so each node takes the
// template's active flag directly), node by node while `to` has the nodes and part types of
// `from` in the same order. False at the first node that does not: `to` is then reset in
// part. (A live node's children are all live: a destroyed node leaves its parent's list.)
bool resetMatching(const eng::Node& from, eng::Node& to) {
    const auto& a = from.components();
    const auto& b = to.components();
    const auto& x = from.children();
    const auto& y = to.children();
    if (a.size() != b.size() || x.size() != y.size()) return false;
    to.setLocalPosition(from.localPosition());
    to.setLocalRotation(from.localRotation());
    to.setLocalScale(from.localScale());
    to.setAlpha(from.alpha());
    for (std::size_t i = 0; i < a.size(); ++i) {
        eng::Component& target = *b[i];
        if (a[i]->exactType() != target.exactType()) return false;
        const bool part = withPartType(*a[i], [&target](const auto& templatePart) {
            using T = std::decay_t<decltype(templatePart)>;
            copyFields(templatePart, static_cast<T&>(target));
        });
        if (!part) return false;
    }
    for (std::size_t i = 0; i < x.size(); ++i)
        if (x[i]->isDestroyed() || y[i]->isDestroyed() || x[i]->name() != y[i]->name() ||
            !resetMatching(*x[i], *y[i]))
            return false;
    to.setActive(from.activeSelf());
    return true;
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

void retireCardObject(eng::Node& card) {
    card.world().renew(card, isTemplatePart);
}

bool renewFromTemplate(const eng::Node& templ, eng::Node& card) {
    if (card.isDestroyed() || card.activeSelf() || !resetMatching(templ, card)) return false;
    card.setName(templ.name());
    card.setAsLastSibling();
    return true;
}
