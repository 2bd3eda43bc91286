// The table's notification label: a text whose background sprite is fitted to the text and
// hidden while the text is empty.
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Widgets.h"

class LabelEx : public eng::Component {
  public:
    static constexpr float kPadWidth = 40;  // UI units around the text
    static constexpr float kPadHeight = 15;
    static constexpr const char* kBackground = "labelBg";

    std::string text;  // the last text set

    void awake() override;
    void setText(const std::string& txt);

  private:
    void takeWidgets();
    void fitBackground();
    eng::Label* mLabel = nullptr;
    eng::Sprite* mSprite = nullptr;
    bool mTaken = false;
};
