// Pieces the game scene is built from: widgets, buttons and the dialogs (internal to the
// scene builder).
#pragma once
#include <functional>
#include <string>

#include "interaction/TallWindow.h"
#include "interaction/UiParts.h"
#include "platform/Button.h"
#include "platform/Node.h"
#include "platform/Vec.h"
#include "platform/Widgets.h"
#include "platform/World.h"

class GamePlayScript;
class HelpScreen;

namespace scene_parts {

// Draw depths: the cloth below every card, the interface above every card (card depths
// grow with every card dealt in the scene), the dialogs stacked over it.
inline constexpr int kClothDepth = -1'000'000;
inline constexpr int kSlotDepth = -999'000;
inline constexpr int kDeckImageDepth = 5;
inline constexpr int kHudDepth = 1'000'000'000;
inline constexpr int kLastTrickDepth = kHudDepth + 50;
inline constexpr int kBidDialogDepth = kHudDepth + 100;
inline constexpr int kSuitChooserDepth = kHudDepth + 200;
inline constexpr int kDoubleDialogDepth = kHudDepth + 250;
inline constexpr int kTrumpPanelDepth = kHudDepth + 300;
inline constexpr int kGameOverDepth = kHudDepth + 400;
inline constexpr int kHelpDepth = kHudDepth + 500;
inline constexpr int kQuitDepth = kHudDepth + 600;
inline constexpr int kSettingsDepth = kHudDepth + 650;
inline constexpr int kProgressDepth = kHudDepth + 700;

// Virtual pixels of the UI root (720 tall, origin at the centre, y up).
inline constexpr float kUiHeight = 720;
inline constexpr float kUiWideWidth = kClothWidth;  // the cloth and veils cover wide screens too
inline constexpr float kNotificationFontSize = 21;
inline constexpr float kPortraitNotificationFontSize = 19;

// A tall window gets the portrait table (interaction/TallWindow.h).
inline constexpr float kPortraitAspect = tall_window::kAspect;
inline constexpr float kPortraitViewHeight = tall_window::kViewHeight;
inline constexpr float kPortraitNarrowestAspect = tall_window::kNarrowestAspect;

// The arrangement the scene is built for. A virtual pixel is 1/360 world unit in both, so
// the portrait screen is kUiHeight * kPortraitViewHeight / 2 virtual pixels tall.
// A wide window narrower than 16:9 is filled, not banded: the view grows taller and the pieces
// along the top and the bottom edge move apart by `lift` world units each.
struct TableShape {
    bool portrait = false;
    float uiHeight = kUiHeight;  // virtual pixels the screen's height spans
    float lift = 0;
    float narrowestAspect = 16.0f / 9.0f;  // the view's: a narrower window is letterboxed

    float viewHeight() const { return uiHeight * 2 / kUiHeight; }
    float liftPx() const { return lift * kUiHeight / 2; }
    // The banner strip grows with the view (60 of its 720 virtual pixels): the pieces above it
    // move down by a little less than the bottom edge.
    float bottomLift() const { return lift * (1 - 60 / kUiHeight * 2); }
    float bottomLiftPx() const { return bottomLift() * kUiHeight / 2; }
    bool operator==(const TableShape&) const = default;
};
// The arrangement for the window as it is now.
TableShape tableShapeFor(const eng::World& world);
// Veils and the cloth are tall enough for either shape, so they need no laying out again.
inline constexpr float kUiTallestHeight = kUiHeight * (16.0f / 9.0f) / kPortraitAspect;
static_assert(kUiTallestHeight == kClothHeight, "the table's cloth is the title's");

using ::addLabel;
using ::addSprite;
using ::makeNode;
// Button captions, and the veils under the dialogs (lighter than the title scene's).
inline constexpr float kCaptionSize = 22;
inline constexpr eng::Color kVeilTint{0, 0, 0, 160};

// The dialogs; each returns its panel node (inactive unless noted).
eng::Node& buildBidDialog(eng::Node& ui, GamePlayScript& table);
eng::Node& buildSuitChooser(eng::Node& ui, GamePlayScript& table);
eng::Node& buildTrumpPanel(eng::Node& ui);
// The doubling panel (on the interface) and the Pair and Show trump buttons (on the HUD).
void buildRuleControls(eng::Node& ui, eng::Node& hud, GamePlayScript& table);
eng::Node& buildGameOverDialog(eng::Node& ui, GamePlayScript& table);
// The help panel with its two pages; wires `help` to them.
eng::Node& buildHelpScreen(eng::Node& ui, GamePlayScript& table, HelpScreen& help);
eng::Node& buildQuitDialog(eng::Node& ui, GamePlayScript& table);
eng::Node& buildProgressScreen(eng::Node& ui);
// Score labels, seat point labels, bid winner, notification, help and back buttons.
void buildHud(eng::Node& ui, GamePlayScript& table);
// After the rest: the keyboard, the settings panel and its button, the last trick, the cues
// and the feedback under the finger.
void buildPlayAids(eng::Node& tableRoot, eng::Node& ui, eng::Node& hud, GamePlayScript& table);
// Put the pieces above where the shape has them: when the scene is built and whenever the
// window changes shape.
void placeInterface(eng::Node& ui, eng::Node& hud, const TableShape& shape);
void placePlayAids(eng::Node& ui, eng::Node& hud, const TableShape& shape);

}  // namespace scene_parts
