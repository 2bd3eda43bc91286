// The small SDL seams: screen metrics of the window, the link opener, text measurement.
#pragma once
#include "platform/Platform.h"
#include "platform/sdl/Fonts.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng::sdl {

// The renderer's output in pixels (HiDPI aware); the safe area is the whole window.
class SdlScreen : public Screen {
  public:
    void update(SDL_Window* window, SDL_Renderer* renderer);
    void setSize(int w, int h) { mW = w, mH = h; }
    int widthPx() const override { return mW; }
    int heightPx() const override { return mH; }
    float dpi() const override { return mDpi; }
    Rect safeAreaPx() const override { return {0, 0, float(mW), float(mH)}; }
    Orientation orientation() const override {
        return mW >= mH ? Orientation::LandscapeLeft : Orientation::Portrait;
    }
    // Output pixels per window coordinate (2 on a HiDPI display).
    float pixelRatio() const { return mRatio; }

  private:
    int mW = 1280, mH = 720;
    float mDpi = 96;
    float mRatio = 1;
};

class SdlLinkOpener : public LinkOpener {
  public:
    void openUrl(const std::string& url) override;
};

// Measures with DejaVu Sans Bold, so a background fitted to the text is never too small.
class TtfTextMeasurer : public TextMeasurer {
  public:
    explicit TtfTextMeasurer(Fonts& fonts) : mFonts(fonts) {}
    Vec2 measure(const std::string& text, float fontSize) const override;

  private:
    Fonts& mFonts;
    EstimatingTextMeasurer mFallback;
};

}  // namespace eng::sdl
