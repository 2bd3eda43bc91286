/*
 * Measures labels with the current world's text measurer, and scales the interface root so that
 * virtualHeight local units fill the world's view height.
 */
#include "platform/Widgets.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/World.h"

namespace eng {

bool Widget::isDrawn() const {
    return isActiveAndEnabled();
}

void Label::setText(const std::string& text) {
    mText = text;
    remeasure();
}

void Label::setFontSize(float size) {
    mFontSize = size;
    remeasure();
}

void Label::remeasure() {
    size = World::current().textMeasurer().measure(mText, mFontSize);
}

void UIRoot::awake() {
    const float s = world().viewHeight() / virtualHeight;
    node().setLocalScale({s, s, 1});
}

void UIRoot::update() {
    const float s = world().viewHeight() / virtualHeight;
    if (node().localScale().x != s) node().setLocalScale({s, s, 1});
}

float UIRoot::pixelSizeAdjustment() const {
    // A screen height of 0 counts as one pixel; 720 virtual units on 1440 pixels give 0.5.
    return virtualHeight / float(std::max(1, world().screen().heightPx()));
}

}  // namespace eng
