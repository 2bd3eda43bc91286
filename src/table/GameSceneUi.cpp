// The game scene's interface: buttons, labels, the dialogs and the heads-up display.
#include <array>
#include <string>

#include "interaction/HelpScreen.h"
#include "interaction/LabelEx.h"
#include "interaction/RotateTransform.h"
#include "interaction/UiAtlas.h"
#include "platform/Collider.h"
#include "rules/Limits.h"
#include "table/BidDialog.h"
#include "table/GamePlayScript.h"
#include "table/GameSceneNames.h"
#include "table/GameSceneParts.h"
#include "table/RuleControls.h"

namespace scene_parts {

namespace {
// Dialog panels are drawn a little larger on the portrait table (its virtual pixel is
// smaller on screen), as wide as the narrow window allows.
constexpr float kPortraitPanelScale = 1.1f;

// The help panel's two sets of lines (one line each, or in two for the narrow window).
constexpr const char* kWideHelp = "WideLines";
constexpr const char* kTallHelp = "TallLines";
// Its two pages, each with both sets.
constexpr const char* kGamePage = "GamePage";
constexpr const char* kRulesPage = "RulesPage";
void buildHelpLines(eng::Node& panel, int d);
void buildPortraitHelpLines(eng::Node& panel, int d);

void place(eng::Node* n, eng::Vec2 at) {
    if (n) n->setLocalPosition({at.x, at.y, 0});
}
void fitPanel(eng::Node* panel, const TableShape& shape) {
    const float scale = shape.portrait ? kPortraitPanelScale : 1.0f;
    if (panel) panel->setLocalScale({scale, scale, 1});
}
}  // namespace

eng::Node& buildBidDialog(eng::Node& ui, GamePlayScript& table) {
    const int d = kBidDialogDepth;
    eng::Node& panel = makeNode(ui, scene::kBidDialog, {0, 0});
    addSprite(panel, "panel", {560, 230}, d);
    addLabel(panel, "Title", {0, 88}, "Your bid", 24, d + 1, true);
    auto* dialog = table.node().getComponent<BidDialog>();
    auto onBid = [&table](eng::Button& b) { table.onBidByPlayer(b); };
    for (int value = rules::kLowestBid; value <= rules::kHighestBid; ++value) {
        const int i = value - 16;
        const bool firstRow = i < 7;
        const float x = firstRow ? -225.0f + 75.0f * float(i) : -187.5f + 75.0f * float(i - 7);
        const float y = firstRow ? 35.0f : -25.0f;
        const std::string text = std::to_string(value);
        eng::Button& b = makeButton(panel, scene::kBidButtonPrefix + text, {x, y}, {64, 48}, d + 1,
                                    text, kCaptionSize, onBid);
        b.tag = text;
        eng::Node& cross = makeNode(b.node(), scene::kCross, {0, 0});
        addSprite(cross, "cross", {56, 44}, d + 3);
        cross.setActive(false);
        if (dialog) dialog->mBidValues.push_back(&b);
    }
    eng::Button& pass =
        makeButton(panel, scene::kBidPass, {0, -85}, {160, 48}, d + 1, "Pass", kCaptionSize, onBid);
    pass.tag = "0";
    // Enter alone passes: a bid is a choice, never what a key pressed in passing makes.
    pass.focusFirst = true;
    if (dialog) dialog->mDialog = &panel;
    panel.setActive(false);
    return panel;
}

eng::Node& buildSuitChooser(eng::Node& ui, GamePlayScript& table) {
    const int d = kSuitChooserDepth;
    eng::Node& panel = makeNode(ui, scene::kSuitChooser, {0, 0});
    addSprite(panel, "panel", {560, 200}, d);
    addLabel(panel, "Title", {0, 70}, "Choose the trump", 24, d + 1, true);
    auto onSuit = [&table](eng::Button& b) { table.onSuitSelected(b); };
    static const std::array<const char*, 4> pictures{"heart", "spade", "diamond", "club"};
    for (int s = 0; s < 4; ++s) {
        eng::Button& b = makeButton(panel, scene::kSuitButtons[s], {-210.0f + 105.0f * float(s), 0},
                                    {88, 88}, d + 1, "", kCaptionSize, onSuit);
        b.tag = std::to_string(s);
        eng::Node& pic = makeNode(b.node(), "suit", {0, 0});
        auto& image = pic.addComponent<eng::Image>();
        image.resource = std::string("suits/") + pictures[s];
        image.size = {64, 64};
        image.depth = d + 2;
    }
    makeButton(panel, scene::kSuitButtons[4], {210, 0}, {88, 88}, d + 1, "7th", kCaptionSize,
               onSuit)
        .tag = "7";
    addLabel(panel, "Hint", {0, -70}, "7th: the suit of your seventh card", 18, d + 1);
    panel.setActive(false);
    return panel;
}

void buildRuleControls(eng::Node& ui, eng::Node& hud, GamePlayScript& table) {
    auto* controls = table.node().getComponent<RuleControls>();
    if (!controls) return;
    const int d = kDoubleDialogDepth;
    eng::Node& panel = makeNode(ui, scene::kDoubleDialog, {0, 0});
    addSprite(panel, "panel", {560, 200}, d);
    controls->mDoubleQuestion =
        &addLabel(panel, scene::kDoubleQuestion, {0, 50}, "", 24, d + 1, true);
    controls->mDoubleYes =
        &makeButton(panel, scene::kDoubleYes, {-110, -35}, {180, 56}, d + 1, "Double", kCaptionSize,
                    [&table](eng::Button&) { table.onDoubleByPlayer(true); });
    // Enter says No: doubling is a choice made on purpose.
    controls->mDoubleNo =
        &makeButton(panel, scene::kDoubleNo, {110, -35}, {180, 56}, d + 1, "No", kCaptionSize,
                    [&table](eng::Button&) { table.onDoubleByPlayer(false); });
    controls->mDoubleNo->focusFirst = true;
    panel.setActive(false);
    controls->mDoubleDialog = &panel;

    const int h = kHudDepth;
    controls->mPairButton =
        &makeButton(hud, scene::kPairButton, {0, 0}, {170, 48}, h + 1, "Pair", kCaptionSize,
                    [&table](eng::Button&) { table.onPairByPlayer(); });
    controls->mShowTrumpButton =
        &makeButton(hud, scene::kShowTrumpButton, {0, 0}, {170, 48}, h + 1, "Show trump",
                    kCaptionSize, [&table](eng::Button&) { table.onShowTrumpByPlayer(); });
    controls->mPairButton->node().setActive(false);
    controls->mShowTrumpButton->node().setActive(false);
}

eng::Node& buildTrumpPanel(eng::Node& ui) {
    const int d = kTrumpPanelDepth;
    eng::Node& panel = makeNode(ui, scene::kTrumpPanel, {0, 0});
    eng::Node& dlg = makeNode(panel, "dlg", {0, 0});
    addSprite(dlg, "panel", {120, 110}, d);
    addLabel(dlg, "Caption", {0, 34}, "Trump", 20, d + 1, true);
    eng::Node& vals = makeNode(dlg, "vals", {0, -12});
    eng::Node& suit = makeNode(vals, "suit", {0, 0});
    auto& image = suit.addComponent<eng::Image>();
    image.size = {56, 56};
    image.depth = d + 2;
    dlg.setLocalScale({0, 0, 0});
    panel.setActive(false);
    return panel;
}

eng::Node& buildGameOverDialog(eng::Node& ui, GamePlayScript& table) {
    const int d = kGameOverDepth;
    eng::Node& dialog = makeNode(ui, scene::kGameOverDialog, {0, 0});
    makeVeil(dialog, {kUiWideWidth, kUiTallestHeight}, d, kVeilTint);
    eng::Node& panel = makeNode(dialog, "Panel", {0, 20});
    addSprite(panel, "panel", {520, 240}, d + 1);
    table.mGameEndMsg = &addLabel(panel, scene::kGameEndMsg, {0, 50}, "", 32, d + 2, true);
    makeButton(panel, scene::kPlayAgain, {0, -50}, {220, 60}, d + 2, "Play again", kCaptionSize,
               [&table](eng::Button&) { table.onPlayAgain(); });
    dialog.setActive(false);
    return dialog;
}

eng::Node& buildHelpScreen(eng::Node& ui, GamePlayScript& table, HelpScreen& help) {
    const int d = kHelpDepth;
    eng::Node& screen = makeNode(ui, scene::kHelpScreen, {0, 0});
    makeVeil(screen, {kUiWideWidth, kUiTallestHeight}, d, kVeilTint);
    eng::Node& panel = makeNode(screen, "Panel", {0, 20});
    addSprite(panel, "panel", {0, 0}, d + 1);
    eng::Node& gamePage = makeNode(panel, kGamePage, {0, 0});
    buildHelpLines(makeNode(gamePage, kWideHelp, {0, 0}), d);
    buildPortraitHelpLines(makeNode(gamePage, kTallHelp, {0, 0}), d);
    eng::Node& rulesPage = makeNode(panel, kRulesPage, {0, 0});
    buildHelpRulesPage(rulesPage, d + 2);
    rulesPage.setActive(false);
    help.mGamePage = &gamePage;
    help.mRulesPage = &rulesPage;
    help.mTurnPage = &makeButton(panel, scene::kHelpRules, {0, 0}, {220, 56}, d + 2, "Table rules",
                                 kCaptionSize, [&table, &help](eng::Button&) {
                                     table.playSound(0);
                                     help.showRulesPage(!help.isShowingRules());
                                 });
    // Enter alone closes the help, as when Close was its only button.
    makeButton(panel, scene::kHelpClose, {0, 0}, {180, 56}, d + 2, "Close", kCaptionSize,
               [&table](eng::Button&) { table.hideHelp(); })
        .focusFirst = true;
    screen.setActive(false);
    return screen;
}

namespace {
const std::array<const char*, 10> kHelpLines{
    "Twenty-nine: you and Riru (top) against Zarazo and Rovuzu.",
    "Bid how many of the 28 card points your side will take (16 to 28), or pass.",
    "If everyone passes, the dealer is held to a bid of 15.",
    "The bidder names a hidden trump, or \"7th\": the suit of its seventh card.",
    "Follow suit when you can: drag or tap a card, or use the arrows and Enter.",
    "The trump is shown when someone cannot follow; then the highest trump wins.",
    "Order: Jack, Nine, Ace, Ten, King, Queen, Eight, Seven. Points: 3, 2, 1, 1.",
    "By each name: the card points taken this hand. Top left: the match score.",
    "Making the bid scores 1 (all 28 score 2); falling short costs 1.",
    "A side past +5 game points wins the match; a side below -5 loses it."};

void buildHelpLines(eng::Node& panel, int d) {
    for (std::size_t i = 0; i < kHelpLines.size(); ++i)
        addLabel(panel, "Line" + std::to_string(i), {0, 205.0f - 39.0f * float(i)}, kHelpLines[i],
                 20, d + 2);
}

// The same lines, each long one broken in two, for the narrow window.
void buildPortraitHelpLines(eng::Node& panel, int d) {
    for (std::size_t i = 0; i < kHelpLines.size(); ++i)
        addLabel(panel, "Line" + std::to_string(i), {0, 405.0f - 79.0f * float(i)},
                 inTwoLines(kHelpLines[i]), 21, d + 2);
}
}  // namespace

eng::Node& buildQuitDialog(eng::Node& ui, GamePlayScript& table) {
    const int d = kQuitDepth;
    eng::Node& dialog = makeNode(ui, scene::kQuitDialog, {0, 0});
    makeVeil(dialog, {kUiWideWidth, kUiTallestHeight}, d, kVeilTint);
    eng::Node& panel = makeNode(dialog, "Panel", {0, 20});
    addSprite(panel, "panel", {480, 220}, d + 1);
    addLabel(panel, "Question", {0, 50}, "Leave the table?", 28, d + 2, true);
    makeButton(panel, scene::kQuitYes, {-100, -45}, {160, 56}, d + 2, "Yes", kCaptionSize,
               [&table](eng::Button&) { table.onQuitAppYES(); });
    makeButton(panel, scene::kQuitNo, {100, -45}, {160, 56}, d + 2, "No", kCaptionSize,
               [&table](eng::Button&) { table.onQuitAppNO(); });
    dialog.setActive(false);
    return dialog;
}

eng::Node& buildProgressScreen(eng::Node& ui) {
    const int d = kProgressDepth;
    eng::Node& screen = makeNode(ui, scene::kProgressScreen, {0, 0});
    makeVeil(screen, {kUiWideWidth, kUiTallestHeight}, d, kVeilTint);
    eng::Node& spinner = makeNode(screen, "Spinner", {0, 0});
    addSprite(spinner, "spinner", {96, 96}, d + 1);
    spinner.addComponent<RotateTransform>().Speed = {0, 0, -270};
    screen.setActive(false);
    return screen;
}

namespace {
// Places of the heads-up display in virtual pixels.
struct HudPlaces {
    float scoreRowY;
    std::array<float, 4> scoreX;          // "Us", our score, "Them", their score
    std::array<eng::Vec2, 4> seatNames;   // a seat's name, by its hand
    std::array<eng::Vec2, 4> seatPoints;  // the seat's points, by its name
    eng::Vec2 bidWinner, notification, help, back, trumpPanel;
};
// Landscape: the top strip holds the match score (left), the notification (middle, wide
// enough for the longest one) and the buttons (right); the trump panel under the score with
// the bid winner beneath it; names and points beside each seat's hand, clear of the piles and
// of the dialogs of the auction.
const HudPlaces kLandscapeHud{
    337,
    {-590, -545, -470, -410},
    {eng::Vec2{-358, -150}, eng::Vec2{-350, 74}, eng::Vec2{-220, 270}, eng::Vec2{350, 74}},
    {eng::Vec2{-358, -178}, eng::Vec2{-350, 46}, eng::Vec2{-220, 242}, eng::Vec2{350, 46}},
    {-345, 140},
    {0, 333},
    {600, 336},
    {540, 336},
    {-360, 226}};
// Portrait: the score row along the top edge with the notification beneath it; each seat's
// name and points by its hand: a side seat's in a row just above its hand (under the partner's
// pile on the left, under the trump panel on the right), the partner's under its hand, the
// user's left of its hand.
const HudPlaces kPortraitHud{
    556,
    {-290, -245, -170, -110},
    {eng::Vec2{-288, -300}, eng::Vec2{-285, 282}, eng::Vec2{-73, 287}, eng::Vec2{181, 282}},
    {eng::Vec2{-288, -326}, eng::Vec2{-233, 282}, eng::Vec2{-23, 287}, eng::Vec2{234, 282}},
    {40, 556},
    {0, 497},
    {290, 552},
    {230, 552},
    {258, 410}};
}  // namespace

void buildHud(eng::Node& ui, GamePlayScript& table) {
    const int d = kHudDepth;
    addLabel(ui, "OurScoreCaption", {0, 0}, "Us", 24, d, true);
    table.mOurScoreLabel = &addLabel(ui, scene::kOurScore, {0, 0}, "0", 24, d, true);
    addLabel(ui, "TheirScoreCaption", {0, 0}, "Them", 24, d, true);
    table.mTheirScoreLabel = &addLabel(ui, scene::kTheirScore, {0, 0}, "0", 24, d, true);
    // Name and card points taken in this hand, beside each seat's hand.
    static const std::array<const char*, 4> seatNames{"You", "Zarazo", "Riru", "Rovuzu"};
    for (int seat = 0; seat < 4; ++seat) {
        addLabel(ui, std::string("SeatName") + std::to_string(seat), {0, 0}, seatNames[seat], 18,
                 d);
        table.mPlayerScores[seat] =
            &addLabel(ui, scene::kSeatPoints[seat], {0, 0}, "0", 22, d, true);
    }
    // The winner's bid shows by the bidder's name (the seat's bid cue) through the hand: a label
    // of its own anywhere else would read as another seat's.
    table.mBidWinnerLabel = &addLabel(ui, scene::kBidWinner, {0, 0}, "", 22, d, true);
    table.mBidWinnerLabel->node().setActive(false);
    // The notification pill: background sprite and text on the same node "note".
    eng::Node& notification = makeNode(ui, scene::kNotification, {0, 0});
    eng::Node& note = makeNode(notification, scene::kNote, {0, 0});
    addSprite(note, "labelBg", {0, 0}, d + 10);
    auto& noteLabel = note.addComponent<eng::Label>();
    noteLabel.depth = d + 11;
    note.addComponent<LabelEx>();
    table.mNotification = &notification;
    // Help and the on-screen back key, top right.
    eng::Button& help = makeButton(ui, scene::kHelpButton, {0, 0}, {48, 48}, d + 1, "?",
                                   kCaptionSize, [&table](eng::Button&) { table.onShowHelp(); });
    eng::Button& back = makeButton(ui, scene::kBackButton, {0, 0}, {48, 48}, d + 1, "<",
                                   kCaptionSize, [&table](eng::Button&) { table.onBack(); });
    help.node().getComponent<eng::Sprite>()->spriteName = "button-round";
    back.node().getComponent<eng::Sprite>()->spriteName = "button-round";
}

void placeInterface(eng::Node& ui, eng::Node& hud, const TableShape& shape) {
    const float dialogY = shape.portrait ? 10.0f : 40.0f;
    for (const char* dialog : {scene::kBidDialog, scene::kSuitChooser, scene::kDoubleDialog}) {
        place(ui.child(dialog), {0, dialogY});
        fitPanel(ui.child(dialog), shape);
    }
    for (const char* dialog : {scene::kGameOverDialog, scene::kQuitDialog})
        if (eng::Node* n = ui.child(dialog)) fitPanel(n->child("Panel"), shape);
    const HudPlaces& at = shape.portrait ? kPortraitHud : kLandscapeHud;
    const eng::Vec2 up{0, shape.liftPx()};
    place(ui.child(scene::kTrumpPanel), at.trumpPanel + up);
    if (eng::Node* help = ui.child(scene::kHelpScreen))
        if (eng::Node* panel = help->child("Panel")) {
            panel->getComponent<eng::Sprite>()->size =
                shape.portrait ? eng::Vec2{620, 960} : eng::Vec2{900, 520};
            for (const char* page : {kGamePage, kRulesPage}) {
                panel->child(page)->child(kWideHelp)->setActive(!shape.portrait);
                panel->child(page)->child(kTallHelp)->setActive(shape.portrait);
            }
            const float buttonsY = shape.portrait ? -420.0f : -215.0f;
            place(panel->child(scene::kHelpRules), {-125, buttonsY});
            place(panel->child(scene::kHelpClose), {115, buttonsY});
        }

    // The score row, the notification, the buttons and the trump panel keep to the top edge;
    // the user's points to the bottom one, the partner's go up with its hand.
    const float row = at.scoreRowY + up.y;
    place(hud.child("OurScoreCaption"), {at.scoreX[0], row});
    place(hud.child(scene::kOurScore), {at.scoreX[1], row});
    place(hud.child("TheirScoreCaption"), {at.scoreX[2], row});
    place(hud.child(scene::kTheirScore), {at.scoreX[3], row});
    const std::array<eng::Vec2, 4> moved{eng::Vec2{0, -shape.bottomLiftPx()}, eng::Vec2{0, 0}, up,
                                         eng::Vec2{0, 0}};
    for (int seat = 0; seat < 4; ++seat) {
        const eng::Vec2 move = moved[std::size_t(seat)];
        place(hud.child("SeatName" + std::to_string(seat)), at.seatNames[std::size_t(seat)] + move);
        place(hud.child(scene::kSeatPoints[seat]), at.seatPoints[std::size_t(seat)] + move);
    }
    place(hud.child(scene::kBidWinner), at.bidWinner + up);
    eng::Node* notification = hud.child(scene::kNotification);
    place(notification, at.notification + up);
    if (eng::Node* note = notification ? notification->child(scene::kNote) : nullptr)
        // Small enough that the longest notification fits between the score and the buttons.
        note->getComponent<eng::Label>()->setFontSize(shape.portrait ? kPortraitNotificationFontSize
                                                                     : kNotificationFontSize);
    // The user's choices at its turn, above its won tricks: one place for both, as the trump is
    // asked for only while hidden and the Pair declared only once shown.
    const eng::Vec2 choices = shape.portrait ? eng::Vec2{215, -160} : eng::Vec2{360, -60};
    const eng::Vec2 down{0, -shape.bottomLiftPx()};
    place(hud.child(scene::kPairButton), choices + down);
    place(hud.child(scene::kShowTrumpButton), choices + down);
    place(hud.child(scene::kHelpButton), at.help + up);
    place(hud.child(scene::kBackButton), at.back + up);
}

}  // namespace scene_parts
