// The user's choices that some table rules add: the Double / Redouble / No panel after the
// trump is named, and the "Pair" and "Show trump" buttons offered at its turn in trick play
// (playing a card instead is playing on).
#pragma once
#include <string>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "rules/PublicRecord.h"

class RuleControls : public eng::Component {
  public:
    // Wired by the scene.
    eng::Node* mDoubleDialog = nullptr;  // the panel
    eng::Label* mDoubleQuestion = nullptr;
    eng::Button* mDoubleYes = nullptr;  // captioned "Double" or "Redouble"
    eng::Button* mDoubleNo = nullptr;
    eng::Button* mPairButton = nullptr;
    eng::Button* mShowTrumpButton = nullptr;

    // Opens the panel offering a double or a redouble, with the question above the choices.
    void showDouble(rules::DoubleKind kind, const std::string& question);
    void hideDouble();
    bool doubleShowing() const { return mDoubleDialog && mDoubleDialog->activeSelf(); }

    void offerPair(bool offered);
    void offerShowTrump(bool offered);
    bool pairOffered() const { return shown(mPairButton); }
    bool showTrumpOffered() const { return shown(mShowTrumpButton); }

  private:
    static bool shown(const eng::Button* b) { return b && b->node().activeSelf(); }
};
