// A pressable control with a text tag, calling its handler on click.
#pragma once
#include <functional>
#include <string>

#include "platform/Collider.h"
#include "platform/Component.h"

namespace eng {

class Button final : public Component, public PointerHandler {
  public:
    std::string tag;
    std::function<void(Button&)> onClick;
    // The keyboard's focus starts here when its dialog opens (else on the first choice).
    bool focusFirst = false;
    void onPointerClick() override;
    // Presses the button as a click would (used by the autopilot and tests).
    void click();
};

}  // namespace eng
