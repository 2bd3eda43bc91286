// The app's name, version and store package identifier (set by the build).
#pragma once
#include <string_view>

#ifndef TWENTYNINE_VERSION
#define TWENTYNINE_VERSION "0.0.0"
#endif
#ifndef TWENTYNINE_WEB_PAGE
#define TWENTYNINE_WEB_PAGE "https://twentynine.org/"
#endif
#ifndef TWENTYNINE_PACKAGE_ID
#define TWENTYNINE_PACKAGE_ID "org.twentynine.game"
#endif

struct AppInfo {
    static constexpr std::string_view NAME = "Twenty-nine";
    static constexpr std::string_view VERSION = TWENTYNINE_VERSION;
    // Completes the store link of the rate button (CMake: -DTWENTYNINE_PACKAGE_ID=...).
    static constexpr std::string_view PACKAGE_ID = TWENTYNINE_PACKAGE_ID;
    // Where the rate button leads where no app store opens (CMake: -DTWENTYNINE_WEB_PAGE=...).
    static constexpr std::string_view WEB_PAGE = TWENTYNINE_WEB_PAGE;
};
