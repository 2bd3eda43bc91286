#include "shell/ShellRelayout.h"

#include "platform/Node.h"
#include "platform/Widgets.h"
#include "platform/World.h"

void ShellRelayout::follow(eng::Node& ui, Place place) {
    mUi = &ui;
    mPlace = std::move(place);
    apply();
}

void ShellRelayout::update() {
    if (!mUi || shellShapeFor(world()) == mShape) return;
    apply();
    // Every interface root (the banner's too) follows the new view in this frame, whichever
    // of them has had its update already.
    for (eng::Node* root : world().roots())
        if (auto* ui = root->getComponent<eng::UIRoot>()) ui->update();
}

void ShellRelayout::apply() {
    mShape = pickShellShape(world());
    mUi->getComponent<eng::UIRoot>()->virtualHeight = mShape.uiHeight;
    mPlace(mShape);
}
