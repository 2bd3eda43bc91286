// Builds the house network's banner strip and interstitial panel from engine widgets.
#include "ads/HouseAdViews.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/World.h"

namespace house {

// Both builders hang a small tree of nodes below the given UI root and hand back its top node,
// working in virtual units with the origin at the screen's centre and y pointing up. addSprite and
// addLabel make the pieces, and explicit depths decide what covers what. The atlas here is a
// function-local static, built on first use, because each sprite keeps a pointer to it.
const eng::Atlas& uiSprites() {
    static const eng::Atlas atlas{"ui", {"white", "panel", "dim", "button"}};
    return atlas;
}

namespace {

eng::Sprite& addSprite(eng::Node& n, const std::string& name, eng::Vec2 size, int depth,
                       eng::Color tint = {}) {
    auto& s = n.addComponent<eng::Sprite>();
    s.atlas = &uiSprites();
    s.spriteName = name;
    s.size = size;
    s.depth = depth;
    s.color = tint;
    return s;
}

// A label at `y`, its font shrunk until the text fits `maxWidth`.
eng::Label& addLabel(eng::Node& parent, const std::string& name, const std::string& text,
                     eng::Vec2 at, float fontSize, float maxWidth, int depth, bool bold = false,
                     eng::Color tint = {}) {
    eng::Node& n = parent.createChild(name);
    n.setLocalPosition({at.x, at.y, 0});
    auto& label = n.addComponent<eng::Label>();
    label.depth = depth;
    label.bold = bold;
    label.color = tint;
    const eng::TextMeasurer& measurer = parent.world().textMeasurer();
    const float width = measurer.measure(text, fontSize).x;
    // Assumes width grows in proportion to the font: text 800 wide at size 28 with 620 allowed
    // drops to 21.7. The floor of 8 wins over the fit, so very long text can still overrun
    // maxWidth.
    if (width > maxWidth && width > 0) fontSize = std::max(8.0f, fontSize * maxWidth / width);
    label.setFontSize(fontSize);
    label.setText(text);
    return label;
}

}  // namespace

eng::Node& buildBannerStrip(eng::Node& uiRoot, const std::string& name, AdSize size, int depth,
                            eng::Color tint, const std::string& text) {
    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    eng::Node& strip = uiRoot.createChild(name);
    strip.setLocalPosition({0, -UI_HEIGHT / 2 + h / 2, 0});
    addSprite(strip, "white", {w, h}, depth, tint);
    eng::Node& frame = strip.createChild("frame");
    addSprite(frame, "panel", {w, h}, depth + 1, {255, 255, 255, 90});
    const float tagWidth = h * 0.7f;
    // On a 320 by 50 strip the tag is 35 wide and centred at -138.5, 4 units in from the left
    // edge; the text is centred at 17.5 and may take 269.
    addLabel(strip, "tag", "AD", {-w / 2 + tagWidth / 2 + 4, 0}, h * 0.3f, tagWidth, depth + 2,
             true, {255, 214, 90, 255});
    addLabel(strip, "text", text, {tagWidth / 2, 0}, h * 0.38f, w - tagWidth - 16, depth + 2);
    return strip;
}

eng::Node& buildInterstitialPanel(eng::Node& uiRoot, float screenAspect, int layer, eng::Color tint,
                                  const PanelText& text, std::function<void()> onClose) {
    // A panel uses five depths, base to base + 4, so steps of 10 keep stacked panels from
    // interleaving: layer 1 starts at 30010. The house:: qualifier is needed because the local
    // constant hides the shared one, even in its own initialiser.
    const int INTERSTITIAL_DEPTH = house::INTERSTITIAL_DEPTH + 10 * layer;
    eng::Node& root = uiRoot.createChild(INTERSTITIAL_NODE);
    // The veil covers the whole screen (with room for a wider window) and swallows touches.
    const eng::Vec2 veil{UI_HEIGHT * std::max(screenAspect, 1.0f) * 1.5f, UI_HEIGHT * 1.5f};
    addSprite(root, "dim", veil, INTERSTITIAL_DEPTH);
    auto& veilCollider = root.addComponent<eng::Collider>();
    veilCollider.size = veil;

    const eng::Vec2 panelSize{680, 440};
    eng::Node& panel = root.createChild("panel");
    // A narrow (portrait) screen shows less than the panel's width: shrink it to fit.
    const float visibleWidth = UI_HEIGHT * screenAspect;
    // At aspect 0.5 the visible width is 360, giving 336 / 680, about 0.49; from about 0.98 upward
    // the panel keeps its full size.
    const float fit = std::min(1.0f, (visibleWidth - 24) / panelSize.x);
    panel.setLocalScale({fit, fit, 1});
    addSprite(panel, "panel", panelSize, INTERSTITIAL_DEPTH + 1, tint);
    const float inner = panelSize.x - 60;
    const int textDepth = INTERSTITIAL_DEPTH + 2;
    addLabel(panel, "title", text.title, {0, 160}, 44, inner, textDepth, true);
    addLabel(panel, "caption", text.caption, {0, 112}, 20, inner, textDepth, false,
             {220, 220, 220, 255});
    // Rows sit at 50, 10, -30 and so on, while the button's top edge is at -125, so about four
    // fit.
    float y = 50;
    for (std::size_t i = 0; i < text.lines.size(); ++i, y -= 40)
        addLabel(panel, "line" + std::to_string(i), text.lines[i], {0, y}, 28, inner, textDepth);

    eng::Node& close = panel.createChild(CLOSE_BUTTON_NODE);
    close.setLocalPosition({0, -160, 0});
    addSprite(close, "button", {220, 70}, INTERSTITIAL_DEPTH + 3);
    auto& collider = close.addComponent<eng::Collider>();
    collider.size = {220, 70};
    auto& button = close.addComponent<eng::Button>();
    button.tag = "close";
    // The click only runs onClose, so taking the panel down is left to the caller. It must hold a
    // callable, as calling an empty std::function throws.
    button.onClick = [onClose = std::move(onClose)](eng::Button&) { onClose(); };
    addLabel(close, "label", "Close", {0, 0}, 30, 200, INTERSTITIAL_DEPTH + 4, true);
    return root;
}

}  // namespace house
