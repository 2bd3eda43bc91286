// A mapped file gives the bytes a read gives, and refuses what a read refuses, for the same
// reasons.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <utility>

#include "../shell/TempFolder.h"
#include "platform/RegularFile.h"

namespace {

using eng::mapRegularFile;
using eng::readRegularFile;

// Writes sample files into a temporary folder, then reads and maps each path under the same byte
// limit and compares status, error and bytes. The expected status is stated as well, so two calls
// that agree on a wrong answer still fail. The helper's stream is a temporary that closes at the
// end of its statement, so the bytes are written out before a path is opened.
void write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(MappedFile, GivesWhatAReadGivesAndRefusesWhatItRefuses) {
    TempFolder folder;
    const auto dir = folder.path();
    std::string font(100000, '\0');
    // The i / 251 term shifts the pattern, which i * 7 alone would repeat every 256 bytes, so a
    // page mapped at the wrong offset would show.
    for (std::size_t i = 0; i < font.size(); ++i) font[i] = char(i * 7 + i / 251);
    write(dir / "face.ttf", font);
    write(dir / "empty.ttf", "");
    write(dir / "large.ttf", std::string(5000, 'x'));
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    struct Case {
        std::filesystem::path path;
        eng::ReadStatus status;
    };
    for (const Case& c :
         {Case{dir / "face.ttf", eng::ReadStatus::Ok}, Case{dir / "empty.ttf", eng::ReadStatus::Ok},
          Case{dir / "absent.ttf", eng::ReadStatus::Missing},
          Case{dir, eng::ReadStatus::Unreadable}, Case{dir / "fifo", eng::ReadStatus::Unreadable},
          Case{dir / "large.ttf", eng::ReadStatus::Unreadable}}) {
        // The 5000-byte file is over its limit of 4096, while the 100000-byte font fits in 1 <<
        // 20.
        const std::size_t limit = c.path.filename() == "large.ttf" ? 4096 : 1 << 20;
        const eng::ReadResult read = readRegularFile(c.path, limit);
        eng::MapResult mapped = mapRegularFile(c.path, limit);
        EXPECT_EQ(mapped.status, c.status) << c.path;
        EXPECT_EQ(mapped.status, read.status) << c.path;
        EXPECT_EQ(mapped.error, read.error) << c.path;
        // Moved on, as a font keeps it: the bytes go with it.
        const eng::MappedFile kept = std::move(mapped.file);
        EXPECT_TRUE(mapped.file.empty());
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(kept.data()), kept.size()),
                  read.content)
            << c.path;
    }
}

}  // namespace
