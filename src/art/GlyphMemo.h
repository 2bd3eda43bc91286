// A glyph source that remembers what another one rendered: a picture painted a band at a time
// renders each of its strings once rather than once a band, and a text drawn many times over
// (shadows) once in all.
#pragma once
#include <cstddef>
#include <map>
#include <string>

#include "art/Glyphs.h"

namespace eng::art {

class GlyphMemo : public GlyphSource {
  public:
    // Masks kept add up to at most maxBytes; past that the oldest are forgotten.
    GlyphMemo(GlyphSource& source, std::size_t maxBytes) : mSource(source), mMaxBytes(maxBytes) {}
    int textWidth(Face face, int pixelSize, const std::string& text) override;
    bool render(Face face, int pixelSize, const std::string& text, GlyphMask& out) override;
    // Lets every remembered mask go (their pictures are painted).
    void forget();
    std::size_t bytes() const { return mBytes; }

  private:
    static std::string key(Face face, int pixelSize, const std::string& text);
    GlyphSource& mSource;
    std::size_t mMaxBytes;
    std::size_t mBytes = 0;
    std::map<std::string, int> mWidths;
    struct Kept {
        GlyphMask mask;
        unsigned long long order = 0;  // when it was rendered
    };
    std::map<std::string, Kept> mMasks;
    unsigned long long mRendered = 0;
};

}  // namespace eng::art
