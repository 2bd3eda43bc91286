// The notification label (see LabelEx.h).
#include "interaction/LabelEx.h"

#include "platform/Node.h"

// Finds the node's label and sprite once, on awake or at the first setText, whichever comes first,
// then refits the background after each text; an empty text clears the sprite's name, which hides
// the background.
void LabelEx::awake() {
    takeWidgets();
}

void LabelEx::takeWidgets() {
    if (mTaken) return;
    mTaken = true;
    mLabel = node().getComponent<eng::Label>();
    mSprite = node().getComponent<eng::Sprite>();
    if (mSprite) mSprite->spriteName = "";
}

void LabelEx::setText(const std::string& txt) {
    takeWidgets();
    if (mLabel) mLabel->setText(txt);
    text = txt;
    fitBackground();
}

void LabelEx::fitBackground() {
    if (!mLabel || !mSprite) return;
    mSprite->size = {mLabel->size.x + kPadWidth, mLabel->size.y + kPadHeight};
    mSprite->spriteName = mLabel->text().empty() ? "" : kBackground;
}
