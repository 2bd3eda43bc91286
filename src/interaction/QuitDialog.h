// The quit confirmation panel switch: shows and hides the panel and remembers its state.
#pragma once
#include "platform/Component.h"
#include "platform/Node.h"

class QuitDialog : public eng::Component {
  public:
    eng::Node* mQuitDlg = nullptr;  // the quit panel, set by the scene

    void show();
    void hide();
    bool isShowing() const { return mIsShowing; }

  private:
    bool mIsShowing = false;
};
