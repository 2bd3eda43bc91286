// How text reaches the art: a string rendered as an alpha mask by whatever font engine the
// front end has, so the pictures need no window or font library of their own.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng::art {

enum class Face { Sans, SansBold, SerifBold };

// One byte of coverage a pixel, rows top to bottom.
struct GlyphMask {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
};

class GlyphSource {
  public:
    virtual ~GlyphSource() = default;
    // Width in pixels of `text` at `pixelSize` em; negative when the face is missing.
    virtual int textWidth(Face face, int pixelSize, const std::string& text) = 0;
    // False when the face is missing or the text cannot be rendered.
    virtual bool render(Face face, int pixelSize, const std::string& text, GlyphMask& out) = 0;
};

}  // namespace eng::art
