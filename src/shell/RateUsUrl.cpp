// The rate link, completed with the package identifier that the shell's build sets.
#include "cards/Constants.h"
#include "shell/AppInfo.h"

const std::string Constants::RATE_US_URL =
    "market://details?id=" + std::string(AppInfo::PACKAGE_ID);
