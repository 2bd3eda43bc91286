// The icon keeps its shape and colours at every size it is installed at, and its SVG form
// carries every shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "art/Icon.h"

namespace {

struct Pixel {
    int r, g, b, a;
};

int pixelOf(float f, int size) {
    return std::min(size - 1, int(f * float(size)));
}

Pixel at(const std::vector<std::uint8_t>& px, int size, int x, int y) {
    const std::size_t i = (std::size_t(y) * size + x) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

}  // namespace

TEST(Icon, EverySizeShowsTheSamePicture) {
    eng::art::Canvas big(256, 256);
    eng::art::paintIcon(big);
    const auto ref = big.toRgba8();
    // Corner outside the rounded tile, gold rim, felt, the heart, the spade.
    const float spots[][2] = {
        {0.01f, 0.01f}, {0.5f, 0.045f}, {0.5f, 0.9f}, {0.277f, 0.484f}, {0.62f, 0.447f}};
    for (int size : {16, 32, 48, 64, 128}) {
        eng::art::Canvas c(size, size);
        eng::art::paintIcon(c);
        const auto px = c.toRgba8();
        for (const auto& s : spots) {
            if (size < 32 && s[1] < 0.05f && s[0] > 0.1f) continue;  // the rim is under a pixel
            // The small icon's pixel against the big one's at that pixel's centre.
            const int x = pixelOf(s[0], size), y = pixelOf(s[1], size);
            const Pixel got = at(px, size, x, y),
                        want = at(ref, 256, (x * 256 + 128) / size, (y * 256 + 128) / size);
            const int diff = std::max({std::abs(want.r - got.r), std::abs(want.g - got.g),
                                       std::abs(want.b - got.b), std::abs(want.a - got.a)});
            EXPECT_LE(diff, 48) << size << " px at " << s[0] << "," << s[1];
        }
    }
    EXPECT_EQ(at(ref, 256, 2, 2).a, 0);
    EXPECT_EQ(at(ref, 256, 128, 230).a, 255);
}

TEST(Icon, SvgHasOnePathPerLayerAndDefinesEveryGradient) {
    const std::string svg = eng::art::iconSvg();
    std::size_t paths = 0, pos = 0;
    while ((pos = svg.find("<path ", pos)) != std::string::npos) ++paths, ++pos;
    EXPECT_EQ(paths, eng::art::iconLayers().size());
    for (int g = 1; svg.find("url(#g" + std::to_string(g) + ")") != std::string::npos; ++g)
        EXPECT_NE(svg.find("id=\"g" + std::to_string(g) + "\""), std::string::npos) << g;
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    EXPECT_EQ(svg.find("inf"), std::string::npos);
}
