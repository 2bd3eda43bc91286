// fontconfig finds the DejaVu faces the game draws with, and refuses a look-alike for a face
// that is not installed.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/FontLookup.h"

TEST(FontLookup, FindsEachDejaVuFaceInItsOwnFile) {
    struct Case {
        const char* family;
        bool bold;
        const char* file;
    };
    for (Case c : {Case{"DejaVu Sans", false, "DejaVuSans.ttf"},
                   Case{"DejaVu Sans", true, "DejaVuSans-Bold.ttf"},
                   Case{"DejaVu Serif", true, "DejaVuSerif-Bold.ttf"}}) {
        const std::string path = eng::sdl::findFontFile(c.family, c.bold);
        EXPECT_EQ(std::filesystem::path(path).filename(), c.file) << c.family << " " << c.bold;
    }
}

TEST(FontLookup, AFamilyThatIsNotInstalledIsNotSubstituted) {
    EXPECT_EQ(eng::sdl::findFontFile("Twentynine No Such Family", false), "");
    EXPECT_EQ(eng::sdl::findFontFile("Twentynine No Such Family", true), "");
}
