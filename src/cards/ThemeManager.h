// Once-per-run holder of the card atlas from which every card sprite is drawn.
#pragma once
#include "platform/Component.h"
#include "platform/Widgets.h"

class ThemeManager : public eng::Component {
  public:
    // The registered manager; creates a node "ThemeManager" with one (and no atlas) if none.
    static ThemeManager& Instance();
    const eng::Atlas* Set1CardFrontAtlas = nullptr;  // set in the first scene

    void awake() override;
    void onDestroy() override;
};
