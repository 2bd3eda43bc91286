// Command-line parsing: the options and their errors.
#include <gtest/gtest.h>

#include "desktop/DesktopOptions.h"

using eng::desktop::parseDesktopOptions;
using eng::desktop::RendererChoice;

TEST(DesktopOptions, DefaultsWithoutArguments) {
    auto p = parseDesktopOptions({});
    EXPECT_EQ(p.error, "");
    EXPECT_FALSE(p.options.fullscreen);
    EXPECT_DOUBLE_EQ(p.options.speed, 1.0);
    EXPECT_EQ(p.options.renderer, RendererChoice::Auto);
    EXPECT_EQ(p.options.width, 1280);
    EXPECT_EQ(p.options.height, 720);
    EXPECT_TRUE(p.options.screenshotPath.empty());
    EXPECT_FALSE(p.options.level.has_value()) << "the saved choice decides";
}

TEST(DesktopOptions, EveryOptionIsRead) {
    auto p = parseDesktopOptions({"--fullscreen", "--speed", "8", "--renderer", "software",
                                  "--prefs", "/tmp/p.json", "--autoplay", "--screenshot", "out.png",
                                  "--after", "2.5", "--size", "1024x768", "--level", "strong",
                                  "--history", "none"});
    ASSERT_EQ(p.error, "");
    EXPECT_TRUE(p.options.fullscreen);
    EXPECT_DOUBLE_EQ(p.options.speed, 8);
    EXPECT_EQ(p.options.renderer, RendererChoice::Software);
    EXPECT_EQ(p.options.prefsPath, "/tmp/p.json");
    EXPECT_TRUE(p.options.autoplay);
    EXPECT_EQ(p.options.screenshotPath, "out.png");
    EXPECT_DOUBLE_EQ(p.options.screenshotAfter, 2.5);
    EXPECT_EQ(p.options.width, 1024);
    EXPECT_EQ(p.options.height, 768);
    EXPECT_EQ(p.options.level, ai::Level::Strong);
    EXPECT_EQ(p.options.historyPath, "none");
}

TEST(DesktopOptions, BadInputIsAnErrorNamingTheProblem) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    for (const Case& c : std::vector<Case>{{{"--frobnicate"}, "--frobnicate"},
                                           {{"--speed"}, "--speed"},
                                           {{"--speed", "fast"}, "fast"},
                                           {{"--speed", "0"}, "--speed"},
                                           {{"--speed", "1e9"}, "--speed"},
                                           {{"--speed", "nan"}, "nan"},
                                           {{"--renderer", "vulkan"}, "vulkan"},
                                           {{"--level", "expert"}, "expert"},
                                           {{"--level"}, "--level"},
                                           {{"--after", "3"}, "--screenshot"},
                                           {{"--screenshot", "a.png", "--after", "-1"}, "-1"},
                                           {{"--size", "12x"}, "12x"},
                                           {{"--prefs"}, "--prefs"},
                                           {{"--history"}, "--history"},
                                           {{"--history", ""}, "--history"},
                                           {{"extra"}, "extra"}}) {
        auto p = parseDesktopOptions(c.args);
        EXPECT_NE(p.error.find(c.mentions), std::string::npos) << c.args[0] << ": " << p.error;
    }
}
