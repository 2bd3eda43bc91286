// PNG files we write are valid (signature, chunk CRCs), compressed, and hold exactly the pixels
// given.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "art/PngWriter.h"

// Encodes made-up RGBA pictures and checks the result by decoding it again, by its checksum bytes
// and by its size. The file writer is then held to the encoder's exact output.
TEST(PngWriter, RoundTripsPixelsOfAnImageLargerThanOneCompressionBuffer) {
    const int w = 300, h = 120;  // more than the 8 KiB libpng compresses at a time
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    // The i / 1000 term shifts the pattern every 1000 bytes, so misplaced data would show. Values
    // wrap at 256: i = 1000 gives 7001, stored as 89.
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = std::uint8_t(i * 7 + i / 1000);
    auto file = eng::art::encodePng(w, h, px.data());
    int rw = 0, rh = 0;
    auto back = eng::art::decodePng(file, rw, rh);
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    EXPECT_EQ(back, px);
}

TEST(PngWriter, ChunkChecksumsAreRight) {
    std::vector<std::uint8_t> px(4 * 4 * 4, 200);
    auto f = eng::art::encodePng(4, 4, px.data());
    // IHDR of a 4 x 4 RGBA image has the well-known CRC of its 17 bytes.
    ASSERT_GT(f.size(), 33u);
    // 8 signature bytes, 4 of length, 4 of type and 13 of data put the checksum at offset 29,
    // highest byte first.
    std::uint32_t crc = (std::uint32_t(f[29]) << 24) | (f[30] << 16) | (f[31] << 8) | f[32];
    EXPECT_EQ(crc, 0xA9F19E7Eu);
}

TEST(PngWriter, CompressesAPictureWithLargeFlatAreas) {
    const int w = 1280, h = 720;
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        // i / 4 / w is the row: row 95 gives 5, in a band; row 40 is outside.
        const bool band = (i / 4 / w) % 90 < 30;  // flat stripes, like cloth and panels
        px[i] = band ? 20 : 240, px[i + 1] = 110, px[i + 2] = 60, px[i + 3] = 255;
    }
    const auto file = eng::art::encodePng(w, h, px.data());
    EXPECT_LT(file.size(), px.size() / 100);
    int rw = 0, rh = 0;
    EXPECT_EQ(eng::art::decodePng(file, rw, rh), px);
}

TEST(PngWriter, UnwritablePathFailsWithoutCrashing) {
    std::vector<std::uint8_t> px(4, 0);
    EXPECT_FALSE(eng::art::writePng("/nonexistent-dir/x.png", 1, 1, px.data()));
}

TEST(PngWriter, FileHoldsTheSameBytesAsTheEncoder) {
    const int w = 170, h = 101;
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = std::uint8_t(i * 13 + i / 777);
    const std::string path = ::testing::TempDir() + "png-writer-test.png";
    ASSERT_TRUE(eng::art::writePng(path, w, h, px.data()));
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    // Removed before the comparisons, so a failing one leaves no file behind.
    std::remove(path.c_str());
    EXPECT_EQ(file, eng::art::encodePng(w, h, px.data()));
    int rw = 0, rh = 0;
    EXPECT_EQ(eng::art::decodePng(file, rw, rh), px);
}
