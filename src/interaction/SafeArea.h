// Fits an anchored panel into the device's safe area, on creation and whenever enabled.
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Platform.h"
#include "platform/Vec.h"

// A panel laid out between two anchors given as fractions of the screen (0..1, y up).
class AnchoredPanel : public eng::Component {
  public:
    eng::Vec2 anchorMin{0, 0};
    eng::Vec2 anchorMax{1, 1};
};

class SafeArea : public eng::Component {
  public:
    bool _conformX = true;
    bool _conformY = true;

    void awake() override;
    void onEnable() override;
    void refresh();

  private:
    AnchoredPanel* mPanel = nullptr;
    eng::Rect mLastSafeArea{};
    float mLastWidth = 0;
    float mLastHeight = 0;
    eng::Orientation mLastOrientation = eng::Orientation::AutoRotation;
};
