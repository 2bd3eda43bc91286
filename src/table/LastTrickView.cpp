// The last completed trick on request (see LastTrickView.h).
#include "table/LastTrickView.h"

#include <array>

#include "interaction/UiParts.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "table/CardText.h"
#include "table/GamePlayScript.h"
#include "table/GameSceneNames.h"
#include "table/SavedMatch.h"

namespace {
constexpr const char* kPanelName = "LastTrick";
// Where each seat's card lies in the view (virtual pixels from its middle).
constexpr std::array<eng::Vec2, 4> kTileAt{eng::Vec2{0, -78}, eng::Vec2{-104, -8}, eng::Vec2{0, 62},
                                           eng::Vec2{104, -8}};
constexpr eng::Vec2 kTileSize{64, 88};
const eng::Color kRed{200, 24, 32, 255};
const eng::Color kBlack{20, 20, 24, 255};
}  // namespace

// Copies suit and rank out of the cards, so the view can show the trick after the table has moved
// on. The table's map must still hold the plays at this call.
void LastTrickView::onTrickTaken(GamePlayScript& t, int winner) {
    std::vector<Play> plays;
    for (const PlayerToCard& e : t.mPlayerToCardMap) {
        const Card& c = cardOf(e.mCard);
        plays.push_back({e.mID, c.suit(), c.rank()});
    }
    record(plays, winner);
}

void LastTrickView::onMatchResumed(GamePlayScript& t, const SavedMatch& saved) {
    // A hand rebuilt at its last completed trick: that trick is there to look at.
    if (!t.hasPlayers() || !saved.hand || saved.hand->tricks.empty()) return;
    const HandRecord::Trick& last = saved.hand->tricks.back();
    // The save names cards only by their node name, so suit and rank are looked up among the
    // winner's trick cards. A name not found there leaves its tile out.
    std::vector<Play> plays;
    for (const HandRecord::Play& play : last.plays)
        for (eng::Node* card : t.player(last.winner).trickCards())
            if (card->name() == play.card) {
                const Card& c = cardOf(card);
                plays.push_back({play.seat, c.suit(), c.rank()});
            }
    record(plays, last.winner);
}

// Newly recorded plays replace the old ones, and an open panel is redrawn at once.
void LastTrickView::record(const std::vector<Play>& trick, int winner) {
    mTrick = trick;
    mWinner = winner;
    if (mButton) mButton->setActive(true);
    if (isShowing()) fill();
}

void LastTrickView::clear() {
    mTrick.clear();
    // No seat has the number -1, so no winner's plate would be lit.
    mWinner = -1;
    if (mButton) mButton->setActive(false);
    if (mPanel) mPanel->setActive(false);
}

bool LastTrickView::isShowing() const {
    return mPanel && mPanel->activeSelf();
}

// A request to show with nothing available closes the panel instead. The tiles are filled before
// the panel is switched on, so it does not appear with the previous trick.
void LastTrickView::show(bool on) {
    if (!mPanel) return;
    on = on && available();
    if (on) fill();
    mPanel->setActive(on);
}

void LastTrickView::toggle() {
    show(!isShowing());
}

// Handles both ways to use the button: holding it shows the trick until release, while a short tap
// leaves the change to click(). The panel opens on the press itself, before it is known which of
// the two it will be.
void LastTrickView::press(bool down) {
    if (down) {
        mPressed = true;
        mPressedAt = world().time();
        // Must be read before show(true), which changes the answer.
        mShownBeforePress = isShowing();
        show(true);
        return;
    }
    // A release without a press before it has no start time to measure from.
    if (!mPressed) return;
    mPressed = false;
    // Exactly kHoldSeconds already counts as a hold. The flag set below keeps the click that
    // follows from opening the panel again. For a tap on a closed panel, the press opens it, the
    // release closes it and the click opens it.
    if (world().time() - mPressedAt >= kHoldSeconds) {
        show(false);
        mReleaseWasHold = true;
        idleUntilInput(false);
    } else {
        // A tap: back as it was, for the click that follows to toggle.
        show(mShownBeforePress);
    }
}

void LastTrickView::click() {
    if (!mReleaseWasHold) toggle();
}

void LastTrickView::fill() {
    // Hides all tiles first, so a trick with fewer plays than the last one leaves no old card
    // standing.
    for (int seat = 0; seat < 4; ++seat) {
        if (mTiles[std::size_t(seat)]) mTiles[std::size_t(seat)]->setActive(false);
        if (mWinnerMarks[std::size_t(seat)])
            mWinnerMarks[std::size_t(seat)]->setActive(seat == mWinner);
    }
    for (const Play& p : mTrick) {
        // Tiles are indexed by seat rather than by playing order, so each card appears at its
        // player's place.
        eng::Node* tile = mTiles[std::size_t(p.seat)];
        if (!tile) continue;
        tile->setActive(true);
        if (eng::Node* face = tile->child("Face"))
            if (auto* label = face->getComponent<eng::Label>()) {
                label->setText(cardText(p.suit, p.rank));
                label->color = isRedSuit(p.suit) ? kRed : kBlack;
            }
    }
}

// Builds the panel and its button, both switched off; record() brings up the button once there is
// a trick. Depths rise from panel to plate to tile to face, so each layer covers the one below.
LastTrickView& buildLastTrickView(eng::Node& table, eng::Node& ui, eng::Node& hud,
                                  eng::Vec2 buttonAt, int depth) {
    auto& view = table.addComponent<LastTrickView>();
    eng::Node& panel = makeNode(ui, kPanelName, {0, 30});
    addSprite(panel, "panel", {330, 310}, depth);
    addLabel(panel, "Title", {0, 132}, "Last trick", 20, depth + 1, true);
    for (int seat = 0; seat < 4; ++seat) {
        const eng::Vec2 at = kTileAt[std::size_t(seat)];
        // The plate shares the tile's centre and measures 82 by 106 against 64 by 88, which leaves
        // a rim of 9 on every side.
        eng::Node& mark = makeNode(panel, "Winner" + std::to_string(seat), at);
        // The winner's card lies on a gold plate.
        addSprite(mark, "button", kTileSize + eng::Vec2{18, 18}, depth + 1);
        mark.setActive(false);
        view.mWinnerMarks[std::size_t(seat)] = &mark;
        eng::Node& tile = makeNode(panel, "Card" + std::to_string(seat), at);
        addSprite(tile, "white", kTileSize, depth + 2);
        addLabel(tile, "Face", {0, 0}, "", 28, depth + 3, true);
        view.mTiles[std::size_t(seat)] = &tile;
    }
    panel.setActive(false);
    view.mPanel = &panel;
    // The callback holds a reference to the view, so the view must outlive the button.
    eng::Button& button = makeButton(hud, scene::kLastTrickButton, buttonAt, {48, 48}, depth, "L",
                                     22, [&view](eng::Button&) { view.click(); });
    button.node().getComponent<eng::Sprite>()->spriteName = "button-round";
    button.node().addComponent<LastTrickButtonPress>().mView = &view;
    button.node().setActive(false);
    view.mButton = &button.node();
    return view;
}
