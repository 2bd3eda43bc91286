/*
 * Moves and resizes a screen's parts by name, skipping any child or component that is not there.
 */
#include "shell/ShellPlacing.h"

#include "platform/Collider.h"
#include "platform/Node.h"
#include "platform/Widgets.h"

void shell_placing::put(eng::Node& parent, const std::string& name, eng::Vec2 at) {
    if (eng::Node* n = parent.child(name)) n->setLocalPosition({at.x, at.y, 0});
}

void shell_placing::resize(eng::Node& parent, const std::string& name, eng::Vec2 size) {
    eng::Node* n = parent.child(name);
    if (!n) return;
    if (auto* sprite = n->getComponent<eng::Sprite>()) sprite->size = size;
    // Kept equal to the sprite, so that a button's active area matches its picture.
    if (auto* collider = n->getComponent<eng::Collider>()) collider->size = size;
}
