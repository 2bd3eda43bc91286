#include "platform/Platform.h"

namespace eng {

Vec2 EstimatingTextMeasurer::measure(const std::string& text, float fontSize) const {
    // Count code points, not bytes, so accented names are not over-wide.
    int glyphs = 0;
    for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80) ++glyphs;
    return {glyphs * fontSize * 0.55f, text.empty() ? 0.0f : fontSize * 1.2f};
}

}  // namespace eng
