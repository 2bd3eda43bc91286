// The portable stand-ins for the text conversions an older libc++ lacks agree with the
// standard library's own ones here.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/StdCompat.h"

namespace {

using eng::compat::portableFromChars;
using eng::compat::portableToChars;

// The character range has no terminating null, so it is copied into a string before strtod reads
// it.
double readBack(const char* first, const char* last) {
    return std::strtod(std::string(first, last).c_str(), nullptr);
}

TEST(StdCompat, FloatTextReadsBackAsTheStandardOneDoes) {
    const float values[] = {0.0f,     -0.0f,   0.75f,      0.1f,  1.0f / 3.0f,   0.6f,
                            1.5f,     100.0f,  123456.79f, 1e10f, 3.4028235e38f, 1.17549435e-38f,
                            1.4e-45f, -2.5e-7f};
    for (float value : values) {
        char mine[64], standard[64];
        const auto m = portableToChars(mine, mine + sizeof mine, value);
        const auto s = std::to_chars(standard, standard + sizeof standard, value);
        ASSERT_EQ(m.ec, std::errc()) << value;
        const double back = readBack(mine, m.ptr);
        // Comparing as doubles is stricter than as floats: for 0.1f, "0.1" and "0.100000001" round
        // to the same float but are different doubles, so surplus digits would show here. The
        // notation may still differ, as 1e+10 and 10000000000 read back equal.
        EXPECT_EQ(back, readBack(standard, s.ptr)) << std::string(mine, m.ptr);
        EXPECT_EQ(float(back), value);
        // -0.0 == 0.0 holds, so a lost minus sign on zero shows only here.
        EXPECT_EQ(std::signbit(back), std::signbit(value)) << std::string(mine, m.ptr);
    }
}

TEST(StdCompat, FloatTextThatDoesNotFitIsRefused) {
    char small[3];
    // The shortest text, "0.125", needs five characters and the buffer holds three.
    const auto r = portableToChars(small, small + sizeof small, 0.125f);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, small + sizeof small);
}

TEST(StdCompat, ReadingADoubleStopsAndFailsWhereTheStandardOneDoes) {
    // Partial matches count as success: "1e" reads 1 and stops at the e, "0x1p3" reads 0 and stops
    // at the x. A leading space or plus sign is refused, though strtod would take both.
    const char* texts[] = {"1.5",   "-0.25",  "42",  "1e3",  "2.5e-3x", "0x1p3", ".5",
                           "7.",    "1e",     " 1",  "+1",   "",        "abc",   "-",
                           "1e999", "-1e999", "inf", "-nan", "12,5",    "1.5.6", "0"};
    for (const char* text : texts) {
        const std::string s = text;
        // No text here reads as -7, so finding it afterwards means that nothing was written.
        double mine = -7, standard = -7;
        const auto m = portableFromChars(s.data(), s.data() + s.size(), mine);
        const auto r = std::from_chars(s.data(), s.data() + s.size(), standard);
        EXPECT_EQ(m.ec, r.ec) << '"' << s << '"';
        if (r.ec == std::errc() || r.ec == std::errc::result_out_of_range) {
            EXPECT_EQ(m.ptr - s.data(), r.ptr - s.data()) << '"' << s << '"';
        }
        // A NaN equals nothing, itself included, so "-nan" is checked only by its error code and
        // end position.
        if (r.ec == std::errc() && !std::isnan(standard)) {
            EXPECT_EQ(mine, standard) << '"' << s << '"';
        }
        // This covers overflow too: "1e999" is consumed whole, yet the value stays untouched
        // instead of becoming infinity.
        if (r.ec != std::errc()) {
            EXPECT_EQ(mine, -7) << '"' << s << '"';
        }
    }
}

TEST(StdCompat, BitCastKeepsEveryBit) {
    EXPECT_EQ(eng::compat::bitCast<std::uint32_t>(1.0f), 0x3f800000u);
    EXPECT_EQ(eng::compat::bitCast<std::uint32_t>(-0.0f), 0x80000000u);
    // A quiet NaN with its lowest payload bit set; only comparing the bits can show that the
    // payload survived both casts.
    const float nan = eng::compat::bitCast<float>(std::uint32_t{0x7fc00001});
    EXPECT_TRUE(std::isnan(nan));
    EXPECT_EQ(eng::compat::bitCast<std::uint32_t>(nan), 0x7fc00001u);
}

}  // namespace
