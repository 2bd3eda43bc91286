// The full-screen busy panel shown during short waits (new hand, advertisement, scene change).
#pragma once
#include "platform/Component.h"
#include "platform/Node.h"

class ProgressScreen : public eng::Component {
  public:
    eng::Node* screen = nullptr;  // the busy panel, set by the scene

    void showScreen();
    void hideScreen();
};
