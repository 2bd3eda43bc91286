// The game scene's interface: buttons, labels, the dialogs and the heads-up display.
#include <array>
#include <string>

#include "interaction/LabelEx.h"
#include "interaction/RotateTransform.h"
#include "interaction/UiAtlas.h"
#include "platform/Collider.h"
#include "table/BidDialog.h"
#include "table/GamePlayScript.h"
#include "table/GameSceneParts.h"
#include "table/SceneNames.h"

namespace scene_parts {

eng::Node& makeNode(eng::Node& parent, const std::string& name, eng::Vec2 at) {
    eng::Node& n = parent.createChild(name);
    n.setLocalPosition({at.x, at.y, 0});
    return n;
}

eng::Sprite& addSprite(eng::Node& node, const std::string& spriteName, eng::Vec2 size, int depth) {
    auto& s = node.addComponent<eng::Sprite>();
    s.atlas = &uiAtlas();
    s.spriteName = spriteName;
    s.size = size;
    s.depth = depth;
    return s;
}

eng::Label& addLabel(eng::Node& parent, const std::string& name, eng::Vec2 at,
                     const std::string& text, float fontSize, int depth, bool bold) {
    eng::Node& n = makeNode(parent, name, at);
    auto& label = n.addComponent<eng::Label>();
    label.depth = depth;
    label.bold = bold;
    label.setFontSize(fontSize);
    label.setText(text);
    return label;
}

eng::Button& makeButton(eng::Node& parent, const std::string& name, const std::string& tag,
                        eng::Vec2 at, eng::Vec2 size, const std::string& text, int depth,
                        std::function<void(eng::Button&)> onClick) {
    eng::Node& n = makeNode(parent, name, at);
    addSprite(n, "button", size, depth);
    auto& area = n.addComponent<eng::Collider>();
    area.size = size;
    auto& button = n.addComponent<eng::Button>();
    button.tag = tag;
    button.onClick = std::move(onClick);
    if (!text.empty()) addLabel(n, "Label", {0, 0}, text, 22, depth + 1, true);
    return button;
}

eng::Node& makeVeil(eng::Node& parent, int depth) {
    eng::Node& veil = makeNode(parent, "Veil", {0, 0});
    auto& dim = addSprite(veil, "dim", {kUiWideWidth, kUiHeight}, depth);
    dim.color = {0, 0, 0, 160};
    auto& block = veil.addComponent<eng::Collider>();
    block.size = {kUiWideWidth, kUiHeight};
    return veil;
}

eng::Node& buildBidDialog(eng::Node& ui, GamePlayScript& table) {
    const int d = kBidDialogDepth;
    eng::Node& panel = makeNode(ui, scene::kBidDialog, {0, 40});
    addSprite(panel, "panel", {560, 230}, d);
    addLabel(panel, "Title", {0, 88}, "Your bid", 24, d + 1, true);
    auto* dialog = table.node().getComponent<BidDialog>();
    auto onBid = [&table](eng::Button& b) { table.onBidByPlayer(b); };
    for (int value = 16; value <= 28; ++value) {
        const int i = value - 16;
        const bool firstRow = i < 7;
        const float x = firstRow ? -225.0f + 75.0f * float(i) : -187.5f + 75.0f * float(i - 7);
        const float y = firstRow ? 35.0f : -25.0f;
        const std::string text = std::to_string(value);
        eng::Button& b = makeButton(panel, scene::kBidButtonPrefix + text, text, {x, y}, {64, 48},
                                    text, d + 1, onBid);
        eng::Node& cross = makeNode(b.node(), scene::kCross, {0, 0});
        addSprite(cross, "cross", {56, 44}, d + 3);
        cross.setActive(false);
        if (dialog) dialog->mBidValues.push_back(&b);
    }
    makeButton(panel, scene::kBidPass, "0", {0, -85}, {160, 48}, "Pass", d + 1, onBid);
    if (dialog) dialog->mDialog = &panel;
    panel.setActive(false);
    return panel;
}

eng::Node& buildSuitChooser(eng::Node& ui, GamePlayScript& table) {
    const int d = kSuitChooserDepth;
    eng::Node& panel = makeNode(ui, scene::kSuitChooser, {0, 40});
    addSprite(panel, "panel", {560, 200}, d);
    addLabel(panel, "Title", {0, 70}, "Choose the trump", 24, d + 1, true);
    auto onSuit = [&table](eng::Button& b) { table.onSuitSelected(b); };
    static const std::array<const char*, 4> pictures{"heart", "spade", "diamond", "club"};
    for (int s = 0; s < 4; ++s) {
        eng::Button& b = makeButton(panel, scene::kSuitButtons[s], std::to_string(s),
                                    {-210.0f + 105.0f * float(s), 0}, {88, 88}, "", d + 1, onSuit);
        eng::Node& pic = makeNode(b.node(), "suit", {0, 0});
        auto& image = pic.addComponent<eng::Image>();
        image.resource = std::string("suits/") + pictures[s];
        image.size = {64, 64};
        image.depth = d + 2;
    }
    makeButton(panel, scene::kSuitButtons[4], "7", {210, 0}, {88, 88}, "7th", d + 1, onSuit);
    addLabel(panel, "Hint", {0, -70}, "7th: the suit of your seventh card", 18, d + 1);
    panel.setActive(false);
    return panel;
}

eng::Node& buildTrumpPanel(eng::Node& ui) {
    const int d = kTrumpPanelDepth;
    eng::Node& panel = makeNode(ui, scene::kTrumpPanel, {-287, 250});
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
    makeVeil(dialog, d);
    eng::Node& panel = makeNode(dialog, "Panel", {0, 20});
    addSprite(panel, "panel", {520, 240}, d + 1);
    table.mGameEndMsg = &addLabel(panel, scene::kGameEndMsg, {0, 50}, "", 32, d + 2, true);
    makeButton(panel, scene::kPlayAgain, "", {0, -50}, {220, 60}, "Play again", d + 2,
               [&table](eng::Button&) { table.onPlayAgain(); });
    dialog.setActive(false);
    return dialog;
}

eng::Node& buildHelpScreen(eng::Node& ui, GamePlayScript& table) {
    const int d = kHelpDepth;
    eng::Node& screen = makeNode(ui, scene::kHelpScreen, {0, 0});
    makeVeil(screen, d);
    eng::Node& panel = makeNode(screen, "Panel", {0, 20});
    addSprite(panel, "panel", {900, 520}, d + 1);
    static const std::array<const char*, 9> lines{
        "Twenty-nine: you and Riru (top) against Zarazo and Rovuzu.",
        "Bid how many of the 28 card points your side will take (16 to 28), or pass.",
        "The highest bidder names the trump in secret, or picks the 7th card's suit.",
        "Follow the suit led when you can; drag a card onto the table to play it.",
        "The trump is shown when someone cannot follow; then the highest trump wins.",
        "Order: Jack, Nine, Ace, Ten, King, Queen, Eight, Seven.",
        "Points: Jack 3, Nine 2, Ace 1, Ten 1.",
        "Making the bid scores 1 (all 28 score 2); falling short costs 1.",
        "The first side past 5 game points wins the match."};
    for (std::size_t i = 0; i < lines.size(); ++i)
        addLabel(panel, "Line" + std::to_string(i), {0, 200.0f - 40.0f * float(i)}, lines[i], 20,
                 d + 2);
    makeButton(panel, scene::kHelpClose, "", {0, -215}, {180, 56}, "Close", d + 2,
               [&table](eng::Button&) { table.hideHelp(); });
    screen.setActive(false);
    return screen;
}

eng::Node& buildQuitDialog(eng::Node& ui, GamePlayScript& table) {
    const int d = kQuitDepth;
    eng::Node& dialog = makeNode(ui, scene::kQuitDialog, {0, 0});
    makeVeil(dialog, d);
    eng::Node& panel = makeNode(dialog, "Panel", {0, 20});
    addSprite(panel, "panel", {480, 220}, d + 1);
    addLabel(panel, "Question", {0, 50}, "Leave the table?", 28, d + 2, true);
    makeButton(panel, scene::kQuitYes, "", {-100, -45}, {160, 56}, "Yes", d + 2,
               [&table](eng::Button&) { table.onQuitAppYES(); });
    makeButton(panel, scene::kQuitNo, "", {100, -45}, {160, 56}, "No", d + 2,
               [&table](eng::Button&) { table.onQuitAppNO(); });
    dialog.setActive(false);
    return dialog;
}

eng::Node& buildProgressScreen(eng::Node& ui) {
    const int d = kProgressDepth;
    eng::Node& screen = makeNode(ui, scene::kProgressScreen, {0, 0});
    makeVeil(screen, d);
    eng::Node& spinner = makeNode(screen, "Spinner", {0, 0});
    addSprite(spinner, "spinner", {96, 96}, d + 1);
    spinner.addComponent<RotateTransform>().Speed = {0, 0, -270};
    screen.setActive(false);
    return screen;
}

void buildHud(eng::Node& ui, GamePlayScript& table) {
    const int d = kHudDepth;
    // Match score in one row, top left, above seat 1's hand.
    addLabel(ui, "OurScoreCaption", {-590, 337}, "Us", 24, d, true);
    table.mOurScoreLabel = &addLabel(ui, scene::kOurScore, {-545, 337}, "0", 24, d, true);
    addLabel(ui, "TheirScoreCaption", {-470, 337}, "Them", 24, d, true);
    table.mTheirScoreLabel = &addLabel(ui, scene::kTheirScore, {-410, 337}, "0", 24, d, true);
    // Name and card points taken in this hand, beside each seat's hand, clear of the piles.
    static const std::array<eng::Vec2, 4> seatPoints{eng::Vec2{-358, -178}, eng::Vec2{-340, 58},
                                                     eng::Vec2{-287, 137}, eng::Vec2{340, 58}};
    static const std::array<const char*, 4> seatNames{"You", "Zarazo", "Riru", "Rovuzu"};
    for (int seat = 0; seat < 4; ++seat) {
        addLabel(ui, std::string("SeatName") + std::to_string(seat),
                 {seatPoints[seat].x, seatPoints[seat].y + 28}, seatNames[seat], 18, d);
        table.mPlayerScores[seat] =
            &addLabel(ui, scene::kSeatPoints[seat], seatPoints[seat], "0", 22, d, true);
    }
    table.mBidWinnerLabel = &addLabel(ui, scene::kBidWinner, {-287, 337}, "", 22, d, true);
    // The notification pill: background sprite and text on the same node "note".
    eng::Node& notification = makeNode(ui, scene::kNotification, {0, 122});
    eng::Node& note = makeNode(notification, scene::kNote, {0, 0});
    addSprite(note, "labelBg", {0, 0}, d + 10);
    auto& noteLabel = note.addComponent<eng::Label>();
    noteLabel.depth = d + 11;
    noteLabel.setFontSize(24);
    note.addComponent<LabelEx>();
    table.mNotification = &notification;
    // Help and the on-screen back key, top right.
    eng::Button& help = makeButton(ui, scene::kHelpButton, "", {600, 336}, {48, 48}, "?", d + 1,
                                   [&table](eng::Button&) { table.onShowHelp(); });
    eng::Button& back = makeButton(ui, scene::kBackButton, "", {540, 336}, {48, 48}, "<", d + 1,
                                   [&table](eng::Button&) { table.onBack(); });
    help.node().getComponent<eng::Sprite>()->spriteName = "button-round";
    back.node().getComponent<eng::Sprite>()->spriteName = "button-round";
}

}  // namespace scene_parts
