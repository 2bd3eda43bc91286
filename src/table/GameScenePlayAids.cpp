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
    eng::Vec2 settings, lastTrick, hint;  // the buttons beside help and back
    float hintWidth;
    eng::Vec2 sideTotals;
    eng::Vec2 summary;
    // In the notification's strip, clear of "Your turn" (the only notification of a trick).
    eng::Vec2 revealNote;
    float revealNoteSize;
    // The hidden trump's panel beside the trump panel: its width and its heading's size, so
    // that the heading keeps clear of the panel's edges.
    float trumpHintWidth, trumpHintTextSize;
    eng::Vec2 turnLight;               // the size of the light behind a seat's name
    std::array<eng::Vec2, 4> seatBid;  // a seat's bid, from its name
    // Why a card may not be played: in the notification's strip on the other side of
    // "Your turn" from the reveal note (both may be up in the same trick).
    eng::Vec2 blockedReason;
    float blockedReasonSize;
};
// Landscape: the buttons in a row along the top edge, clear of the piles below them; each
// seat's bid under its points.
const AidPlaces kLandscapeAids{
    .settings = {482, 336},
    .lastTrick = {425, 336},
    .hint = {350, 336},
    .hintWidth = 84,
    .sideTotals = {-500, 305},
    .summary = {0, -75},
    .revealNote = {-250, 336},
    .revealNoteSize = 15,
    .trumpHintWidth = 124,
    .trumpHintTextSize = 14,
    .turnLight = {132, 40},
    .seatBid = {eng::Vec2{0, -54}, eng::Vec2{0, -54}, eng::Vec2{0, -54}, eng::Vec2{0, -54}},
    .blockedReason = {190, 336},
    .blockedReasonSize = 14};
// Portrait: hint and last trick right of the user's hand (the top is full); each seat's bid
// where its labels leave room: under the user's points, in the row of the partner's and of a
// side seat's name and points.
const AidPlaces kPortraitAids{
    .settings = {170, 552},
    .lastTrick = {294, -395},
    .hint = {288, -330},
    .hintWidth = 64,
    .sideTotals = {-220, 527},
    .summary = {0, -150},
    .revealNote = {-196, 498},
    .revealNoteSize = 13,
    .trumpHintWidth = 116,  // as wide as the room right of the partner's hand
    .trumpHintTextSize = 13,
    .turnLight = {70, 30},
    .seatBid = {eng::Vec2{0, -52}, eng::Vec2{110, 0}, eng::Vec2{110, 0}, eng::Vec2{105, 0}},
    .blockedReason = {170, 497},
    .blockedReasonSize = 13};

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
    addLabel(hint, "Text", {0, 46}, "", 14, d + 1, true);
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

// A short text on a backing of its own, hidden until there is something to say.
eng::Node& buildPill(eng::Node& parent, const std::string& name) {
    eng::Node& pill = makeNode(parent, name, {0, 0});
    addSprite(pill, "labelBg", {0, 0}, kHudDepth + 1);
    cueLabel(pill, "Text", {0, 0}, 16);
    pill.setActive(false);
    return pill;
}

// The backing fits the pill's widest text at the shape's size.
void fitPill(eng::Node& pill, const std::string& widestText, float fontSize) {
    auto* text = pill.child("Text")->getComponent<eng::Label>();
    text->setFontSize(fontSize);
    const eng::Vec2 widest = pill.world().textMeasurer().measure(widestText, fontSize);
    pill.getComponent<eng::Sprite>()->size = {widest.x + 24, widest.y + 8};
}

void buildSummary(eng::Node& ui, TableCues& cues) {
    eng::Node& summary = makeNode(ui, "HandSummary", {0, 0});
    addSprite(summary, "labelBg", {600, 84}, kHudDepth + 1);
    addLabel(summary, "Line0", {0, 16}, "", 22, kHudDepth + 2, true);
    addLabel(summary, "Line1", {0, -18}, "", 20, kHudDepth + 2);
    for (const char* line : {"Line2", "Line3"})
        addLabel(summary, line, {0, -50}, "", 20, kHudDepth + 2).node().setActive(false);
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
    settings.mMatchInProgress = true;  // the table always has its match under way
    table.mSettings = &settings;

    LastTrickView& lastTrick = buildLastTrickView(tableRoot, ui, hud, {0, 0}, kLastTrickDepth);
    table.addListener(lastTrick);

    auto& cues = tableRoot.addComponent<TableCues>();
    buildSeatCues(hud, cues);
    buildTrumpHint(ui, cues);
    cues.mRevealNote = &buildPill(ui, "RevealNote");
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
    finger.mReason = &buildPill(hud, "BlockedReason");

    auto& focus = tableRoot.addComponent<KeyFocus>();
    focus.mBaseParent = &hud;
    auto& keys = tableRoot.addComponent<TableKeys>();
    keys.mTable = &table;
    keys.mFocus = &focus;
    // The key works as the button does: shown while held, a tap toggles.
    keys.onLastTrickKey = [&lastTrick] { lastTrick.press(true); };
    keys.onLastTrickKeyUp = [&lastTrick] {
        lastTrick.press(false);
        lastTrick.click();
    };

    auto& hint = tableRoot.addComponent<HintGiver>();
    hint.mTable = &table;
    hint.mFocus = &focus;
    hint.mMark = &worldSprite(world, "HintMark", "hint");
    hint.mButton = &makeButton(hud, scene::kHintButton, {0, 0}, {84, 48}, kHudDepth + 1, "Hint",
                               kCaptionSize, [&hint](eng::Button&) { hint.giveHint(); })
                        .node();
    hint.mButton->setActive(false);
    keys.onHintKey = [&hint] { hint.giveHint(); };
}

void placePlayAids(eng::Node& ui, eng::Node& hud, const TableShape& shape) {
    const AidPlaces& places = shape.portrait ? kPortraitAids : kLandscapeAids;
    // The narrowest screen each shape is laid out for: 16:9, or 9:16 for the portrait table.
    const float width =
        shape.portrait ? shape.uiHeight * kPortraitNarrowestAspect : kUiHeight * 16 / 9;
    if (eng::Node* panel = ui.child(settings_names::kPanel))
        fitSettingsPanel(*panel, width, shape.portrait);
    // The buttons and the side totals keep to the top edge (the tall table is never lifted).
    const eng::Vec2 up{0, shape.liftPx()};
    place(hud.child(scene::kSettingsButton), places.settings + up);
    place(hud.child(scene::kLastTrickButton), places.lastTrick + up);
    if (eng::Node* hint = hud.child(scene::kHintButton)) {
        place(hint, places.hint + up);
        hint->getComponent<eng::Sprite>()->size.x = places.hintWidth;
        if (auto* area = hint->getComponent<eng::Collider>()) area->size.x = places.hintWidth;
    }
    for (int seat = 0; seat < 4; ++seat) {
        const eng::Vec2 name = at(hud.child("SeatName" + std::to_string(seat)));
        if (eng::Node* light = hud.child("TurnMarker" + std::to_string(seat))) {
            place(light, name);
            light->getComponent<eng::Sprite>()->size = places.turnLight;
        }
        place(hud.child("SeatBid" + std::to_string(seat)),
              name + places.seatBid[std::size_t(seat)]);
    }
    if (eng::Node* trumpHint = ui.child("TrumpHint")) {
        place(trumpHint, at(ui.child(scene::kTrumpPanel)));
        trumpHint->getComponent<eng::Sprite>()->size.x = places.trumpHintWidth;
        trumpHint->child("Text")->getComponent<eng::Label>()->setFontSize(places.trumpHintTextSize);
    }
    if (eng::Node* note = ui.child("RevealNote")) {
        place(note, places.revealNote + up);
        fitPill(*note, TableCues::revealNote("Rovuzu", "diamonds"), places.revealNoteSize);
    }
    if (eng::Node* reason = hud.child("BlockedReason")) {
        place(reason, places.blockedReason + up);
        fitPill(*reason, FingerFeedback::reason("Diamonds"), places.blockedReasonSize);
    }
    if (eng::Node* totals = hud.child("SideTotals")) {
        place(totals, places.sideTotals + up);
        totals->getComponent<eng::Label>()->setFontSize(shape.portrait ? 15 : 18);
    }
    place(ui.child("HandSummary"), places.summary);
}

}  // namespace scene_parts
