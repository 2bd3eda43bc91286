/*
 * Answers text widths and rendered masks from memory, asking the wrapped source only for a face,
 * size and text not yet kept. Masks share a byte budget and the earliest rendered leave first;
 * widths stay until forget().
 */
#include "art/GlyphMemo.h"

#include <algorithm>

namespace eng::art {

std::string GlyphMemo::key(Face face, int pixelSize, const std::string& text) {
    return std::to_string(int(face)) + "/" + std::to_string(pixelSize) + "/" + text;
}

int GlyphMemo::textWidth(Face face, int pixelSize, const std::string& text) {
    const std::string k = key(face, pixelSize, text);
    if (auto it = mWidths.find(k); it != mWidths.end()) return it->second;
    const int width = mSource.textWidth(face, pixelSize, text);
    mWidths.emplace(k, width);
    return width;
}

bool GlyphMemo::render(Face face, int pixelSize, const std::string& text, GlyphMask& out) {
    const std::string k = key(face, pixelSize, text);
    // A hit leaves the order as it was, so use does not delay removal.
    if (auto it = mMasks.find(k); it != mMasks.end()) {
        out = it->second.mask;
        return true;
    }
    if (!mSource.render(face, pixelSize, text, out)) return false;
    const std::size_t size = out.alpha.size();
    if (size > mMaxBytes) return true;  // too large to keep
    // Ends at the latest with no masks left: mBytes is then 0 and size alone fits, so min_element
    // never meets an empty map.
    while (mBytes + size > mMaxBytes) {
        auto oldest = std::min_element(mMasks.begin(), mMasks.end(), [](auto& a, auto& b) {
            return a.second.order < b.second.order;
        });
        mBytes -= oldest->second.mask.alpha.size();
        mMasks.erase(oldest);
    }
    mMasks[k] = Kept{out, ++mRendered};
    mBytes += size;
    return true;
}

void GlyphMemo::forget() {
    mMasks.clear();
    mWidths.clear();
    mBytes = 0;
}

}  // namespace eng::art
