// Drawable widgets: sprites from an atlas, images by resource path, text labels.
// Drawing order is the depth (higher on top); the drag layer is drawn above everything.
#pragma once
#include <set>
#include <string>

#include "platform/Component.h"
#include "platform/Vec.h"

namespace eng {

// A named set of sprites; the front end knows how to draw each name.
struct Atlas {
    std::string name;
    std::set<std::string> spriteNames;
    bool has(const std::string& sprite) const { return spriteNames.count(sprite) != 0; }
};

class Widget : public Component {
  public:
    int depth = 0;
    Vec2 size{1, 1};  // local units, centred on the node
    Color color{};
    // A widget draws while its node is active in the hierarchy and the widget is enabled.
    bool isDrawn() const;
};

class Sprite : public Widget {
  public:
    const Atlas* atlas = nullptr;
    std::string spriteName;  // "" draws nothing
};

class Image : public Widget {
  public:
    std::string resource;  // e.g. "suits/heart"; "" draws nothing
};

enum class TextAlign { Center, Left, Right };

class Label : public Widget {
  public:
    // The label's size follows its text (measured by the world's text measurer).
    void setText(const std::string& text);
    const std::string& text() const { return mText; }
    void setFontSize(float size);
    float fontSize() const { return mFontSize; }
    TextAlign align = TextAlign::Center;
    bool bold = false;

  private:
    void remeasure();
    std::string mText;
    float mFontSize = 24;
};

// The root of the user interface: its children are laid out in virtual pixels of a screen
// `virtualHeight` tall; the node's scale maps them to world units (the world's view height =
// screen height), and follows a change of the view.
class UIRoot : public Component {
  public:
    float virtualHeight = 720;
    void awake() override;
    void update() override;
    // UI units per screen pixel (to turn a pointer movement into a local movement).
    float pixelSizeAdjustment() const;
};

}  // namespace eng
