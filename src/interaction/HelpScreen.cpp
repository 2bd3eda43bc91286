// The help panel switch (see HelpScreen.h).
#include "interaction/HelpScreen.h"

#include "platform/Log.h"

// Switches the panel node on and off; the flag is kept even when no panel is set.
void HelpScreen::show() {
    eng::Log::info("helpscreen");
    mIsShowing = true;
    if (mHelpScreen) mHelpScreen->setActive(true);
}

void HelpScreen::hide() {
    mIsShowing = false;
    if (mHelpScreen) mHelpScreen->setActive(false);
}
