// Preference keys that the title screen writes directly, and the store link of the rate button.
#pragma once
#include <string>

#include "shell/AppInfo.h"

struct ShellKeys {
    static inline const std::string PREF_KEY_IS_RESUME_GAME = "resume";
    static inline const std::string PREF_KEY_IS_APP_RATED = "isAppRated";
    static inline const std::string RATE_US_URL =
        "market://details?id=" + std::string(AppInfo::PACKAGE_ID);
};
