/*
 * Runs a button's handler; pointer clicks need it active, click() does not.
 */
#include "platform/Button.h"

namespace eng {

void Button::onPointerClick() {
    if (isActiveAndEnabled()) click();
}

void Button::click() {
    if (onClick) onClick(*this);
}

}  // namespace eng
