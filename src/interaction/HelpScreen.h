// The help panel switch: shows and hides the panel and remembers whether it is up. The panel
// has two pages: how the game goes, and the table rules of the match in play; a button turns
// from one to the other.
#pragma once
#include "platform/Component.h"
#include "platform/Node.h"
#include "rules/TableRules.h"

namespace eng {
class Button;
}

class HelpScreen : public eng::Component {
  public:
    // Set by the scene; all but the first may be missing.
    eng::Node* mHelpScreen = nullptr;  // the help panel
    eng::Node* mGamePage = nullptr;    // how the game goes
    eng::Node* mRulesPage = nullptr;   // filled by setRules
    eng::Button* mTurnPage = nullptr;  // "Table rules" on the game page, "The game" on the other

    // Opens on the game page.
    void show();
    void hide();
    bool isShowing() const { return mIsShowing; }
    // The rules page tells these rules.
    void setRules(const rules::TableRules& rules);
    void showRulesPage(bool on);
    bool isShowingRules() const;

  private:
    bool mIsShowing = false;
};

// Builds the rules page's lines under `page`: a set for the wide table ("WideLines") and one
// for the narrow one ("TallLines"), drawn at `depth`.
void buildHelpRulesPage(eng::Node& page, int depth);
