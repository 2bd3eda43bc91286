// The DejaVu faces (found through fontconfig) opened through SDL2_ttf at any pixel size (font files
// read once, each face open once), and the glyphs the art draws text with.
#pragma once
#include <memory>
#include <string>

#include "art/Glyphs.h"
#include "platform/RegularFile.h"

typedef struct _TTF_Font TTF_Font;

namespace eng::sdl {

using art::Face;

class Fonts : public art::GlyphSource {
  public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // nullptr when the face's file is missing (logged once); text then draws nothing. The
    // font is the face's one open font, valid at this size until the next call.
    TTF_Font* get(Face face, int pixelSize);
    bool available(Face face) const { return mData[int(face)] && !mData[int(face)]->empty(); }
    // Opens every face now; later calls never open one (the font library opens faces on one
    // thread at a time: a second Fonts that draws on another thread is opened first).
    void openAll();

    int textWidth(Face face, int pixelSize, const std::string& text) override;
    bool render(Face face, int pixelSize, const std::string& text, art::GlyphMask& out) override;

  private:
    std::shared_ptr<const MappedFile> mData[3];  // the font files, mapped once a process
    TTF_Font* mOpen[3] = {};
    int mSize[3] = {};  // the pixel size each open font is set to
    bool mOpenedAll = false;
};

}  // namespace eng::sdl
