// The small SDL seams: screen metrics of the window, the link opener, text measurement.
#pragma once
#include "platform/Platform.h"
#include "platform/sdl/Fonts.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng::sdl {

// The table's view in output pixels (HiDPI aware). A window narrower than the scene's
// narrowest aspect (16:9 unless the scene says otherwise) shows the whole scene letterboxed
// across its width; the safe area is the whole view.
class SdlScreen : public Screen {
  public:
    static constexpr float kNarrowestAspect = 16.0f / 9.0f;
    void update(SDL_Window* window, SDL_Renderer* renderer);
    // Takes effect at the next update().
    void setNarrowestAspect(float aspect) { mNarrowest = aspect; }
    float narrowestAspect() const { return mNarrowest; }
    float windowAspect() const override { return float(mOutW) / float(mOutH); }
    int widthPx() const override { return mW; }
    int heightPx() const override { return mH; }
    float dpi() const override { return mDpi; }
    Rect safeAreaPx() const override { return {0, 0, float(mW), float(mH)}; }
    Orientation orientation() const override {
        return mOutW >= mOutH ? Orientation::LandscapeLeft : Orientation::Portrait;
    }
    // Output pixels per window coordinate (2 on a HiDPI display).
    float pixelRatio() const { return mRatio; }
    // Where the view lies in the output (the letterbox offset), and the output's size.
    int viewX() const { return mX; }
    int viewY() const { return mY; }
    int outputWidth() const { return mOutW; }
    int outputHeight() const { return mOutH; }

  private:
    int mW = 1280, mH = 720, mX = 0, mY = 0, mOutW = 1280, mOutH = 720;
    float mDpi = 96;
    float mRatio = 1;
    float mNarrowest = kNarrowestAspect;
};

class SdlLinkOpener : public LinkOpener {
  public:
    bool openUrl(const std::string& url) override;
    bool opensStoreLinks() const override;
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
