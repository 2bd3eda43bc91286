// The DejaVu faces opened through SDL2_ttf at any pixel size (font files read once, sizes cached).
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng::sdl {

enum class Face { Sans, SansBold, SerifBold };

class Fonts {
  public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // nullptr when the face's file is missing (logged once); text then draws nothing.
    TTF_Font* get(Face face, int pixelSize);
    bool available(Face face) const { return !mData[int(face)].empty(); }

  private:
    std::vector<unsigned char> mData[3];
    std::map<std::pair<int, int>, TTF_Font*> mOpen;
};

// Where the DejaVu files are looked for ($TWENTYNINE_FONT_DIR first).
std::string findFontFile(const std::string& fileName);

}  // namespace eng::sdl
