// The opaque area of a picture: what is copied without blending.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/PicturePixels.h"

namespace {

using eng::sdl::OpaqueArea;

// A picture drawn in characters, a row a string: '#' opaque, '+' half transparent, '.' clear.
struct Drawn {
    // Row after row from the top, w pixels each, with alpha in the highest byte of a pixel.
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
};
// The width is taken from the first row, so there must be at least one row and all must be equally
// long, or px no longer holds w * h pixels.
Drawn picture(const std::vector<std::string>& rows) {
    Drawn d;
    d.h = int(rows.size());
    d.w = int(rows.front().size());
    for (const std::string& row : rows)
        for (char c : row) d.px.push_back(c == '#' ? 0xff808080u : c == '+' ? 0x80808080u : 0u);
    return d;
}

TEST(PicturePixels, TheOpaqueAreaIsTheInsideOfACardShortOfItsSoftEdges) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        // Left, top, width and height in pixels; {} means no opaque area.
        OpaqueArea expected;
    };
    // The middle row sets the columns: in the third case row 2 of 5 has its longest run at columns
    // 3 to 6, which stay opaque from row 1 to row 4, giving {3, 1, 4, 4}.
    for (const Case& c : {
             Case{"a card: soft sides, rounded corners",
                  {".++++++.", "+######+", "+######+", "+######+", "+######+", ".++++++."},
                  {1, 1, 6, 4}},
             Case{"opaque edge to edge", {"####", "####", "####"}, {0, 0, 4, 3}},
             Case{"the longest run of the middle row, as far as it stays opaque",
                  {"........", "#.#####.", "##.####.", "##.####.", "#..####."},
                  {3, 1, 4, 4}},
             Case{"a clear hole above the middle stops the area there",
                  {"####", "#.##", "####", "####", "####"},
                  {0, 2, 4, 3}},
             Case{"nothing opaque", {"++++", "+..+", "++++"}, {}},
             Case{"a middle row with no opaque pixel", {"####", "+++.", "####"}, {}},
         }) {
        const Drawn d = picture(c.rows);
        EXPECT_EQ(eng::sdl::opaqueArea(d.px, d.w, d.h), c.expected) << c.what;
    }
}

TEST(PicturePixels, TheOpaqueAreaFollowsAQuarterTurn) {
    const Drawn d = picture({".++.", "+##+", "+##+", "+##+", "+##+", ".++."});
    const eng::sdl::PicturePixels turned = eng::sdl::finishPicture(d.px, d.w, d.h, 1, false);
    EXPECT_EQ(turned.w, 6);
    EXPECT_EQ(turned.h, 4);
    // Unturned, the 4 x 6 picture is opaque in {1, 1, 2, 4}; the turn swaps width and height.
    EXPECT_EQ(turned.opaque, (OpaqueArea{1, 1, 4, 2}));
}

}  // namespace
