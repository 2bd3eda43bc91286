// Reading the ad settings file: values over the defaults, bad lines logged and skipped.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "ads/AdSettings.h"
#include "platform/Log.h"

namespace {

// Checks how AdSettings reads its key = value text, from a string through parse and from disk
// through load. Good values must replace the defaults, while a faulty line must cost only itself:
// it is logged with file name and line number, and reading goes on. The bad lines are a table run
// through one parameterised test, so a new case needs only a new BadLine.
TEST(AdSettingsTest, FileValuesReplaceTheDefaults) {
    const AdSettings s = AdSettings::parse(
        "# release accounts\n"
        "useTestAds = false\n"
        "mAndroidBannerID = ca-app-pub-1/2   # banner\n"
        "mAndroidInterstitialID=ca-app-pub-1/3\n"
        "mSecondaryGameID = 12345\n"
        "houseLoadDelay = 2.5\n"
        "housePrimaryFails = yes\n"
        "houseSecondaryFails = 1\n",
        "ads.cfg");
    EXPECT_FALSE(s.useTestAds);
    // The blanks and the # remark after the value must not end up in the ID.
    EXPECT_EQ(s.mAndroidBannerID, "ca-app-pub-1/2");
    EXPECT_EQ(s.mAndroidInterstitialID, "ca-app-pub-1/3");
    EXPECT_EQ(s.mSecondaryGameID, "12345");
    EXPECT_DOUBLE_EQ(s.houseLoadDelay, 2.5);
    // The switches take yes and 1 as well as the true used in LoadsAFile.
    EXPECT_TRUE(s.housePrimaryFails);
    EXPECT_TRUE(s.houseSecondaryFails);
    // A key the text leaves out keeps its default.
    EXPECT_EQ(s.testBannerUnit, AdSettings::defaults().testBannerUnit);
}

// The faulty text, which may span two lines, and the message it must produce.
struct BadLine {
    const char* text;
    const char* logged;
};

class AdSettingsBadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(AdSettingsBadLineTest, IsLoggedAndTheDefaultKept) {
    // Has to exist before parse runs, or the messages would be missed.
    eng::LogCapture log;
    const AdSettings s =
        AdSettings::parse(std::string(GetParam().text) + "\nmSecondaryGameID = 9\n", "ads.cfg");
    const AdSettings d = AdSettings::defaults();
    EXPECT_EQ(s.useTestAds, d.useTestAds);
    // The repeated-key case sets 0.5 before its ignored 3, so it passes only while the default
    // delay is 0.5 too.
    EXPECT_DOUBLE_EQ(s.houseLoadDelay, d.houseLoadDelay);
    EXPECT_EQ(s.mSecondaryGameID, "9");  // later lines still read
    EXPECT_TRUE(log.contains(GetParam().logged))
        << (log.lines().empty() ? "" : log.lines().front());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AdSettingsBadLineTest,
    ::testing::Values(
        BadLine{"useTestAds = maybe",
                "Ad settings: ads.cfg:1: bad value \"maybe\" for useTestAds, default kept"},
        BadLine{"houseLoadDelay = -1",
                "Ad settings: ads.cfg:1: bad value \"-1\" for houseLoadDelay, default kept"},
        BadLine{"houseLoadDelay = soon",
                "Ad settings: ads.cfg:1: bad value \"soon\" for houseLoadDelay, default kept"},
        BadLine{"houseLoadDelay = nan",
                "Ad settings: ads.cfg:1: bad value \"nan\" for houseLoadDelay, default kept"},
        BadLine{"houseLoadDelay = 0x10",
                "Ad settings: ads.cfg:1: bad value \"0x10\" for houseLoadDelay, default kept"},
        BadLine{"houseLoadDelay = 0.5\nhouseLoadDelay = 3",
                "Ad settings: ads.cfg:2: key \"houseLoadDelay\" given again (first on line 1), "
                "ignored"},
        BadLine{"bannerColour = red",
                "Ad settings: ads.cfg:1: unknown key \"bannerColour\", ignored"},
        BadLine{"just words", "Ad settings: ads.cfg:1: expected key = value, ignored"},
        // A value can neither forge a log line nor fill the log.
        BadLine{"useTestAds = no\rerror: forged",
                "Ad settings: ads.cfg:1: bad value \"no\\x0derror: forged\" for useTestAds, "
                "default kept"}));

// An unreadable path is no failure for the caller: it gets usable settings and one log message.
TEST(AdSettingsTest, MissingFileGivesTheDefaults) {
    eng::LogCapture log;
    const AdSettings s = AdSettings::load("/nonexistent/ads.cfg");
    EXPECT_EQ(s.mAndroidBannerID, AdSettings::defaults().mAndroidBannerID);
    EXPECT_TRUE(log.contains(
        "Ad settings: cannot read /nonexistent/ads.cfg (no such file); using the defaults"));
}

TEST(AdSettingsTest, LoadsAFile) {
    const std::string path = ::testing::TempDir() + "ads-settings-test.cfg";
    // The unnamed stream closes at the end of this statement, so the text is on disk before load
    // opens it.
    std::ofstream(path) << "housePrimaryFails = true\n";
    // EXPECT, not ASSERT, lets the test go on to remove its file after a mismatch.
    EXPECT_TRUE(AdSettings::load(path).housePrimaryFails);
    std::remove(path.c_str());
}

}  // namespace
