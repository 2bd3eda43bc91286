// The help panel switch: shows and hides the panel and remembers whether it is up.
#pragma once
#include "platform/Component.h"
#include "platform/Node.h"

class HelpScreen : public eng::Component {
  public:
    eng::Node* mHelpScreen = nullptr;  // the help panel, set by the scene

    void show();
    void hide();
    bool isShowing() const { return mIsShowing; }

  private:
    bool mIsShowing = false;
};
