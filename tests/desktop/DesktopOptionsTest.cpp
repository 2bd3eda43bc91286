// Command-line parsing: the options and their errors.
#include <gtest/gtest.h>

#include "desktop/DesktopOptions.h"

using eng::desktop::parseDesktopOptions;
using eng::desktop::RendererChoice;

// Each test hands parseDesktopOptions a list of arguments without the program name, then checks
// the two parts of what comes back. The options part holds the values read; outcome says whether
// to run and, if not, gives the exit status with an error or a text to print. The tests share no
// state, so they may run in any order.
TEST(DesktopOptions, DefaultsWithoutArguments) {
    auto p = parseDesktopOptions({});
    EXPECT_TRUE(p.outcome.run);
    EXPECT_FALSE(p.options.fullscreen);
    EXPECT_DOUBLE_EQ(p.options.speed, 1.0);
    EXPECT_EQ(p.options.renderer, RendererChoice::Auto);
    EXPECT_EQ(p.options.width, 1280);
    EXPECT_EQ(p.options.height, 720);
    EXPECT_TRUE(p.options.screenshotPath.empty());
    // The level is optional so that "not given" stays distinct from every real level; a default
    // value here would hide the saved choice.
    EXPECT_FALSE(p.options.level.has_value()) << "the saved choice decides";
}

TEST(DesktopOptions, EveryOptionIsRead) {
    // An option and its value are separate elements of the list. --after is accepted only because
    // --screenshot is given too; the table of errors below has it alone.
    auto p = parseDesktopOptions(
        {"--fullscreen", "--speed",       "8",          "--renderer",   "software",
         "--prefs",      "/tmp/p.json",   "--autoplay", "--screenshot", "out.png",
         "--after",      "2.5",           "--size",     "1024x768",     "--ad-settings",
         "ads.txt",      "--frame-stats", "--level",    "strong",       "--history",
         "none"});
    // Stops here with the parser's own error, since the field checks below would mean nothing
    // after a refusal.
    ASSERT_TRUE(p.outcome.run) << p.outcome.error;
    EXPECT_TRUE(p.options.fullscreen);
    EXPECT_DOUBLE_EQ(p.options.speed, 8);
    EXPECT_EQ(p.options.renderer, RendererChoice::Software);
    EXPECT_EQ(p.options.prefsPath, "/tmp/p.json");
    EXPECT_TRUE(p.options.autoplay);
    EXPECT_EQ(p.options.screenshotPath, "out.png");
    EXPECT_DOUBLE_EQ(p.options.screenshotAfter, 2.5);
    EXPECT_EQ(p.options.width, 1024);
    EXPECT_EQ(p.options.height, 768);
    EXPECT_EQ(p.options.adSettingsPath, "ads.txt");
    EXPECT_TRUE(p.options.frameStats);
    EXPECT_EQ(p.options.level, ai::Level::Strong);
    // The word comes back as typed: the parser does not turn it into an empty path, so the code
    // using historyPath has to know it.
    EXPECT_EQ(p.options.historyPath, "none");
}

// Each row pairs an argument list with a fragment that the error must contain: often the bad
// value, or the option's name when its value is absent.
TEST(DesktopOptions, BadInputIsAUsageErrorNamingTheProblem) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Speeds 0 and 1e9 are well-formed numbers outside the allowed range, while nan, inf and 0x10
    // are forms that strtod would accept, so the parser has to be stricter. An empty path is
    // refused like an absent one, and a repeated option is an error even for a plain flag.
    for (const Case& c : std::vector<Case>{{{"--frobnicate"}, "--frobnicate"},
                                           {{"--speed"}, "--speed"},
                                           {{"--speed", "fast"}, "fast"},
                                           {{"--speed", "0"}, "--speed"},
                                           {{"--speed", "1e9"}, "--speed"},
                                           {{"--speed", "nan"}, "nan"},
                                           {{"--speed", "0x10"}, "0x10"},
                                           {{"--speed", "2", "--speed", "3"}, "--speed"},
                                           {{"--autoplay", "--autoplay"}, "--autoplay"},
                                           {{"--renderer", "vulkan"}, "vulkan"},
                                           {{"--level", "expert"}, "expert"},
                                           {{"--level"}, "--level"},
                                           {{"--history"}, "--history"},
                                           {{"--history", ""}, "--history"},
                                           {{"--after", "3"}, "--screenshot"},
                                           {{"--screenshot", "a.png", "--after", "-1"}, "-1"},
                                           {{"--screenshot", "a.png", "--after", "inf"}, "inf"},
                                           {{"--size", "12x"}, "12x"},
                                           {{"--size", "100000x720"}, "100000x720"},
                                           {{"--prefs"}, "--prefs"},
                                           {{"--prefs", ""}, "--prefs"},
                                           {{"extra"}, "extra"},
                                           {{"--version", "x"}, "--version is given alone"},
                                           {{"--help", "--fullscreen"}, "--help is given alone"},
                                           {{"--help=1"}, "--help takes no value"},
                                           {{"--autoplay=yes"}, "--autoplay takes no value"},
                                           {{"--frame-stats=1"}, "--frame-stats takes no value"},
                                           {{"--fullscreen=false"}, "--fullscreen"}}) {
        auto p = parseDesktopOptions(c.args);
        EXPECT_FALSE(p.outcome.run) << c.args[0];
        EXPECT_EQ(p.outcome.exitStatus, 2) << c.args[0];
        // A substring search leaves the wording free, except in the rows that spell out a phrase
        // such as "--help takes no value".
        EXPECT_NE(p.outcome.error.find(c.mentions), std::string::npos)
            << c.args[0] << ": " << p.outcome.error;
    }
}

TEST(DesktopOptions, HelpAndVersionExitAtOnceWithStatusZero) {
    for (const char* arg : {"--help", "-h", "--version"}) {
        // Neither running nor failing: status 0 is what separates these from the usage errors,
        // which also leave run false.
        auto p = parseDesktopOptions({arg});
        EXPECT_FALSE(p.outcome.run) << arg;
        EXPECT_EQ(p.outcome.exitStatus, 0) << arg;
    }
    // The whole text is compared, so the final newline counts.
    EXPECT_EQ(parseDesktopOptions({"--version"}).outcome.text,
              std::string("twentynine ") + TWENTYNINE_VERSION + "\n");
    const std::string help = parseDesktopOptions({"--help"}).outcome.text;
    // An option added to the parser is checked against the help only once its name is put in this
    // list.
    for (const char* documented :
         {"--fullscreen", "--size", "--speed", "--renderer", "--prefs", "--ad-settings",
          "--autoplay", "--screenshot", "--after", "--frame-stats", "--version", "Exit status"})
        EXPECT_NE(help.find(documented), std::string::npos) << documented;
}
