// The game scene's aids to play: keys and the focus ring, the settings panel and its button,
// the last trick, what the table tells the player and the feedback under the finger.
#include <array>
#include <string>

#include "cards/CardAtlas.h"
#include "interaction/KeyFocus.h"
#include "interaction/SettingsPanel.h"
#include "platform/World.h"
#include "table/FingerFeedback.h"
#include "table/GamePlayScript.h"
#include "table/GameSceneNames.h"
#include "table/GameSceneParts.h"
#include "table/HintGiver.h"
#include "table/LastTrickView.h"
#include "table/TableCues.h"
#include "table/TableKeys.h"

namespace scene_parts {

namespace {

struct AidPlaces {
    eng::Vec2 settings, lastTrick;  // the round buttons beside help and back
    eng::Vec2 hint;
    eng::Vec2 sideTotals;
    eng::Vec2 summary;
};
// Landscape: a column under help and back along the right edge, clear of the bid winner.
const AidPlaces kLandscapeAids{{600, 276}, {600, 216}, {583, 156}, {-500, 305}, {0, -75}};
const AidPlaces kPortraitAids{{170, 552}, {290, 490}, {275, 430}, {-235, 521}, {0, -150}};

eng::Vec2 at(const eng::Node* n) {
    if (!n) return {0, 0};
    const eng::Vec3 p = n->localPosition();
    return {p.x, p.y};
}

eng::Label& cueLabel(eng::Node& parent, const std::string& name, eng::Vec2 where, float size,
                     int depth = kHudDepth + 2) {
    eng::Label& l = addLabel(parent, name, where, "", size, depth, true);
    l.node().setActive(false);
    return l;
}

void place(eng::Node* n, eng::Vec2 where) {
    if (n) n->setLocalPosition({where.x, where.y, 0});
}

void buildSeatCues(eng::Node& hud, TableCues& cues) {
    for (int seat = 0; seat < 4; ++seat) {
        eng::Node& glow = makeNode(hud, "TurnMarker" + std::to_string(seat), {0, 0});
        addSprite(glow, "glow", {132, 40}, kHudDepth - 1);
        glow.setActive(false);
        cues.mTurnGlow[std::size_t(seat)] = &glow;
        cues.mSeatBid[std::size_t(seat)] =
            &cueLabel(hud, "SeatBid" + std::to_string(seat), {0, 0}, 18);
    }
}

void buildTrumpHint(eng::Node& ui, TableCues& cues) {
    eng::Node& hint = makeNode(ui, "TrumpHint", {0, 0});
    const int d = kTrumpPanelDepth - 10;
    addSprite(hint, "panel", {124, 132}, d);
    addLabel(hint, "Text", {0, 46}, "", 16, d + 1, true);
    eng::Node& suit = makeNode(hint, "Suit", {0, 4});
    auto& image = suit.addComponent<eng::Image>();
    image.size = {50, 50};
    image.depth = d + 2;
    eng::Node& back = makeNode(hint, "Back", {0, 0});
    auto& cardBack = back.addComponent<eng::Sprite>();
    cardBack.atlas = &cardAtlas();
    cardBack.spriteName = "back5";
    cardBack.size = {40, 58};
    cardBack.depth = d + 2;
    addLabel(hint, "Note", {0, -44}, "", 12, d + 1);
    hint.setActive(false);
    cues.mTrumpHint = &hint;
}

void buildSummary(eng::Node& ui, TableCues& cues) {
    eng::Node& summary = makeNode(ui, "HandSummary", {0, 0});
    addSprite(summary, "labelBg", {600, 84}, kHudDepth + 1);
    addLabel(summary, "Line0", {0, 16}, "", 22, kHudDepth + 2, true);
    addLabel(summary, "Line1", {0, -18}, "", 20, kHudDepth + 2);
    summary.setActive(false);
    cues.mSummary = &summary;
}

eng::Node& worldSprite(eng::World& world, const char* name, const char* sprite) {
    eng::Node& n = world.createNode(name);
    addSprite(n, sprite, {0.1f, 0.1f}, 0);
    n.setActive(false);
    return n;
}

}  // namespace

void buildPlayAids(eng::Node& tableRoot, eng::Node& ui, eng::Node& hud, GamePlayScript& table) {
    eng::World& world = tableRoot.world();

    auto& settings = tableRoot.addComponent<SettingsPanel>();
    buildSettingsPanel(ui, settings, kSettingsDepth, {kUiHeight * 16 / 9, kUiTallestHeight});
    eng::Button& gear = makeButton(hud, scene::kSettingsButton, {0, 0}, {48, 48}, kHudDepth + 1, "",
                                   kCaptionSize, [&settings](eng::Button&) { settings.show(); });
    gear.node().getComponent<eng::Sprite>()->spriteName = "gear";
    table.mSettings = &settings;

    LastTrickView& lastTrick = buildLastTrickView(tableRoot, ui, hud, {0, 0}, kLastTrickDepth);
    table.addListener(lastTrick);

    auto& cues = tableRoot.addComponent<TableCues>();
    buildSeatCues(hud, cues);
    buildTrumpHint(ui, cues);
    cues.mRevealNote = &cueLabel(ui, "RevealNote", {0, 0}, 20);
    cues.mSideTotals = &cueLabel(hud, "SideTotals", {0, 0}, 18);
    buildSummary(ui, cues);
    if (eng::Node* dialog = ui.child(scene::kGameOverDialog))
        if (eng::Node* panel = dialog->child("Panel"))
            cues.mGameOverReason =
                &cueLabel(*panel, "GameEndReason", {0, 8}, 20, kGameOverDepth + 3);
    cues.mWinnerGlow = &worldSprite(world, "TrickWinnerGlow", "glow");
    table.addListener(cues);

    auto& finger = tableRoot.addComponent<FingerFeedback>();
    finger.mTable = &table;
    if (eng::Node* slot = ui.child("Slot0")) {
        eng::Node& glow = makeNode(*slot, "DropGlow", {0, 0});
        const eng::Vec2 size = slot->getComponent<eng::Sprite>()->size;
        addSprite(glow, "glow", {size.x * 1.4f, size.y * 1.3f}, kSlotDepth + 1);
        glow.setActive(false);
        finger.mDropGlow = &glow;
    }
    finger.mShadow = &worldSprite(world, "HeldCardShadow", "shadow");
    finger.mReason = &cueLabel(hud, "BlockedReason", {0, 0}, 22);

    auto& focus = tableRoot.addComponent<KeyFocus>();
    focus.mBaseParent = &hud;
    auto& keys = tableRoot.addComponent<TableKeys>();
    keys.mTable = &table;
    keys.mFocus = &focus;
    keys.onLastTrickKey = [&lastTrick] { lastTrick.toggle(); };

    auto& hint = tableRoot.addComponent<HintGiver>();
    hint.mTable = &table;
    hint.mFocus = &focus;
    hint.mMark = &worldSprite(world, "HintMark", "hint");
    makeButton(hud, scene::kHintButton, {0, 0}, {84, 48}, kHudDepth + 1, "Hint", kCaptionSize,
               [&hint](eng::Button&) { hint.giveHint(); });
    keys.onHintKey = [&hint] { hint.giveHint(); };
}

void placePlayAids(eng::Node& ui, eng::Node& hud, const TableShape& shape) {
    const AidPlaces& places = shape.portrait ? kPortraitAids : kLandscapeAids;
    // The narrowest screen each shape is laid out for: 16:9, or 9:16 for the portrait table.
    const float width =
        shape.portrait ? shape.uiHeight * kPortraitNarrowestAspect : kUiHeight * 16 / 9;
    if (eng::Node* panel = ui.child(settings_names::kPanel)) fitSettingsPanel(*panel, width);
    // The buttons and the side totals keep to the top edge.
    const eng::Vec2 up{0, shape.liftPx()};
    place(hud.child(scene::kSettingsButton), places.settings + up);
    place(hud.child(scene::kLastTrickButton), places.lastTrick + up);
    place(hud.child(scene::kHintButton), places.hint + up);
    for (int seat = 0; seat < 4; ++seat) {
        const eng::Vec2 name = at(hud.child("SeatName" + std::to_string(seat)));
        place(hud.child("TurnMarker" + std::to_string(seat)), name);
        place(hud.child("SeatBid" + std::to_string(seat)), {name.x, name.y - 54});
    }
    place(ui.child("TrumpHint"), at(ui.child(scene::kTrumpPanel)));
    place(ui.child("RevealNote"), at(hud.child(scene::kNotification)) - eng::Vec2{0, 40});
    if (eng::Node* totals = hud.child("SideTotals")) {
        place(totals, places.sideTotals + up);
        totals->getComponent<eng::Label>()->setFontSize(shape.portrait ? 15 : 18);
    }
    place(ui.child("HandSummary"), places.summary);
    place(hud.child("BlockedReason"), at(hud.child(scene::kSeatPoints[0])) + eng::Vec2{0, 60});
}

}  // namespace scene_parts
