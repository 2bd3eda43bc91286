// Screen size and density come from the renderer and the display; links open through SDL_OpenURL.
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/Log.h"

namespace eng::sdl {

namespace {
constexpr int kMeasureSize = 64;  // pixel em size the measurements are scaled from
constexpr float kFallbackDpi = 96;
}  // namespace

void SdlScreen::update(SDL_Window* window, SDL_Renderer* renderer) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    if (renderer) SDL_GetRendererOutputSize(renderer, &ow, &oh);
    if (ow <= 0 || oh <= 0) ow = ww, oh = wh;
    mOutW = std::max(1, ow);
    mOutH = std::max(1, oh);
    mW = mOutW;
    mH = mOutH;
    mX = mY = 0;
    if (float(mW) / float(mH) < mNarrowest) {
        mH = std::max(1, int(float(mW) / mNarrowest + 0.5f));
        mY = (mOutH - mH) / 2;
    }
    mRatio = ww > 0 ? float(ow) / float(ww) : 1.0f;
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window);
    // Virtual and some remote displays report nothing or nonsense: use a plain desktop value then.
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 ||
        !(ddpi >= 30 && ddpi <= 1000))
        ddpi = kFallbackDpi;
    mDpi = ddpi * mRatio;
}

namespace {
// SDL hands a link to xdg-open without waiting for it: a missing one fails unnoticed.
bool linkHelperMissing() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((folder + "/xdg-open").c_str(), X_OK) == 0) return false;
    return true;
#else
    return false;
#endif
}
}  // namespace

bool SdlLinkOpener::openUrl(const std::string& url) {
    Log::info("opening link " + url);
    if (linkHelperMissing()) {
        Log::error("cannot open link " + url + ": no xdg-open to open it with", LogAudience::User);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::error("cannot open link " + url + ": " + SDL_GetError(), LogAudience::User);
        return false;
    }
    return true;
}

bool SdlLinkOpener::opensStoreLinks() const {
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}

Vec2 TtfTextMeasurer::measure(const std::string& text, float fontSize) const {
    if (text.empty()) return {0, 0};
    TTF_Font* font = mFonts.get(Face::SansBold, kMeasureSize);
    if (!font) return mFallback.measure(text, fontSize);
    int width = 0, lines = 0;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        int w = 0, h = 0;
        if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
        width = std::max(width, w);
        ++lines;
    }
    float k = fontSize / float(kMeasureSize);
    float height = float(TTF_FontHeight(font) + (lines - 1) * TTF_FontLineSkip(font));
    return {float(width) * k, height * k};
}

}  // namespace eng::sdl
