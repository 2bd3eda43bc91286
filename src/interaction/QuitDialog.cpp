// The quit confirmation panel switch (see QuitDialog.h).
#include "interaction/QuitDialog.h"

void QuitDialog::show() {
    mIsShowing = true;
    if (mQuitDlg) mQuitDlg->setActive(true);
}

void QuitDialog::hide() {
    mIsShowing = false;
    if (mQuitDlg) mQuitDlg->setActive(false);
}
