#include "platform/Platform.h"

#include <algorithm>

namespace eng {

Vec2 EstimatingTextMeasurer::measure(const std::string& text, float fontSize) const {
    // Count code points, not bytes, so accented names are not over-wide; a text of several
    // lines is as wide as its widest line.
    int glyphs = 0, widest = 0, lines = 1;
    for (unsigned char ch : text) {
        if (ch == '\n') {
            widest = std::max(widest, glyphs);
            glyphs = 0;
            ++lines;
        } else if ((ch & 0xC0) != 0x80) {
            ++glyphs;
        }
    }
    widest = std::max(widest, glyphs);
    return {float(widest) * fontSize * 0.55f, text.empty() ? 0.0f : fontSize * 1.2f * float(lines)};
}

}  // namespace eng
