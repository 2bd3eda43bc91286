// The full-screen busy panel (see ProgressScreen.h).
#include "interaction/ProgressScreen.h"

void ProgressScreen::showScreen() {
    if (screen) screen->setActive(true);
}

void ProgressScreen::hideScreen() {
    if (screen) screen->setActive(false);
}
