/*
 * Builds the atlas of sprite names on the first call; every caller shares that one object.
 */
#include "interaction/UiAtlas.h"

const eng::Atlas& uiAtlas() {
    static const eng::Atlas atlas{
        "ui",
        {"labelBg", "sound-on", "sound-off", "button", "button-round", "panel", "cloth", "dim",
         "cross", "white", "spinner", "slot", "logo", "focus", "hint", "gear", "glow", "shadow"}};
    return atlas;
}
