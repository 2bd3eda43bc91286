// The smaller platform seams: link opener, screen metrics, text measurement.
#pragma once
#include <string>
#include <vector>

#include "platform/Vec.h"

namespace eng {

class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    // Whether the link could be handed to something that opens it (a browser, the store).
    virtual bool openUrl(const std::string& url) = 0;
    // Whether app-store links ("market://") open here: on a phone they do, on a desktop not.
    virtual bool opensStoreLinks() const { return true; }
};

class RecordingLinkOpener : public LinkOpener {
  public:
    explicit RecordingLinkOpener(bool storeLinks = true) : mStoreLinks(storeLinks) {}
    bool openUrl(const std::string& url) override {
        opened.push_back(url);
        return !fails;
    }
    bool opensStoreLinks() const override { return mStoreLinks; }
    std::vector<std::string> opened;
    bool fails = false;  // as on a desktop without a browser

  private:
    bool mStoreLinks;
};

enum class Orientation {
    AutoRotation,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight
};

class Screen {
  public:
    virtual ~Screen() = default;
    virtual int widthPx() const = 0;
    virtual int heightPx() const = 0;
    virtual float dpi() const = 0;        // 0 when the platform reports none
    virtual Rect safeAreaPx() const = 0;  // screen pixels, origin bottom-left
    virtual Orientation orientation() const = 0;
    // Width over height of the whole window, letterbox bars included (a scene builder picks
    // its arrangement from it).
    virtual float windowAspect() const {
        return heightPx() > 0 ? float(widthPx()) / float(heightPx()) : 16.0f / 9.0f;
    }
};

class FakeScreen : public Screen {
  public:
    int widthPx() const override { return width; }
    int heightPx() const override { return height; }
    float dpi() const override { return dotsPerInch; }
    Rect safeAreaPx() const override {
        return safeArea.w > 0 ? safeArea : Rect{0, 0, float(width), float(height)};
    }
    Orientation orientation() const override { return screenOrientation; }

    int width = 1280;
    int height = 720;
    float dotsPerInch = 96;
    Rect safeArea{};
    Orientation screenOrientation = Orientation::LandscapeLeft;
};

// Size of a single-line text in the label's own units for a given font size.
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    virtual Vec2 measure(const std::string& text, float fontSize) const = 0;
};

// Estimates from the character count; good enough without a font.
class EstimatingTextMeasurer : public TextMeasurer {
  public:
    Vec2 measure(const std::string& text, float fontSize) const override;
};

}  // namespace eng
