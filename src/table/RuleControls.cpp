// The user's choices of the table rules (see RuleControls.h).
#include "table/RuleControls.h"

// Shows, hides and captions the user's rule choices, passing over a control that the scene did not
// wire.
void RuleControls::showDouble(rules::DoubleKind kind, const std::string& question) {
    if (mDoubleQuestion) mDoubleQuestion->setText(question);
    if (mDoubleYes)
        if (eng::Node* caption = mDoubleYes->node().child("Caption"))
            if (auto* label = caption->getComponent<eng::Label>())
                label->setText(kind == rules::DoubleKind::Double ? "Double" : "Redouble");
    if (mDoubleDialog) mDoubleDialog->setActive(true);
}

void RuleControls::hideDouble() {
    if (mDoubleDialog) mDoubleDialog->setActive(false);
}

void RuleControls::offerPair(bool offered) {
    // Compares with the present state first, so repeating the same offer does not touch the node.
    // An unwired button counts as not shown and is skipped.
    if (mPairButton && shown(mPairButton) != offered) mPairButton->node().setActive(offered);
}

void RuleControls::offerShowTrump(bool offered) {
    if (mShowTrumpButton && shown(mShowTrumpButton) != offered)
        mShowTrumpButton->node().setActive(offered);
}
