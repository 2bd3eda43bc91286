// The keyboard at the table (see TableKeys.h).
#include "table/TableKeys.h"

#include <algorithm>
#include <string>

#include "interaction/DragDropItemEx.h"
#include "platform/World.h"
#include "table/BidDialog.h"
#include "table/GamePlayScript.h"
#include "table/GameSceneNames.h"
#include "table/HandCardFrame.h"
#include "table/RuleControls.h"
#include "table/TagValue.h"

namespace {
// The ring around a card in the hand is drawn above the whole hand, not under a neighbour.
constexpr int kRingAboveHand = 50;
// The suit chooser answers to digits 1 to 5, and this also bounds the index into
// scene::kSuitButtons.
constexpr int kSuitKeys = 5;
}  // namespace

// Without a focus ring nothing is hooked up, and the keys that come through it never reach
// handleKey.
void TableKeys::start() {
    if (!mFocus) return;
    mFocus->extraTargets = [this] { return playableCards(); };
    mFocus->onKey = [this](const eng::KeyPress& key) { return handleKey(key); };
}

void TableKeys::update() {
    idleUntilInput(true);  // only a key gives it work
    // Its press comes through the focus with the other keys; its release only here.
    if (onLastTrickKeyUp && world().input().keyUp(eng::Key::L)) onLastTrickKeyUp();
}

// Empty unless it is seat 0's turn, the user's. Each target holds a raw pointer to its card's drag
// component, so the list should be asked for afresh rather than kept while cards come and go.
std::vector<KeyFocus::Target> TableKeys::playableCards() const {
    std::vector<KeyFocus::Target> out;
    if (!mTable || !mTable->hasPlayers() || mTable->mPlayerIndex != 0) return out;
    // The highest depth in the whole hand, found first so that every card's ring gets the same
    // depth above all of its neighbours.
    int top = 0;
    for (eng::Node* card : mTable->player(0).getCards())
        if (const auto* sprite = card->getComponent<eng::Sprite>())
            top = std::max(top, sprite->depth);
    for (eng::Node* card : mTable->player(0).getCards()) {
        auto* drag = card->getComponent<DragDropItemEx>();
        if (!drag || !drag->mIsActive) continue;
        out.push_back({card, [drag] { drag->playNow(); }, top + kRingAboveHand,
                       handCardFrame(mTable->player(0).getCards(), card, KeyFocus::kRingMargin)});
    }
    return out;
}

// Returns whether the key was used up. L and H count as used even with no callback set, while D,
// N, P and T do so only when a button was clicked.
bool TableKeys::handleKey(const eng::KeyPress& key) {
    if (!mTable) return false;
    const bool bidding = mTable->mBidDialog && mTable->mBidDialog->isShowing();
    const bool choosingTrump = mTable->mUserSuitChooser && mTable->mUserSuitChooser->activeSelf();
    // Any other key drops a half-typed bid, so "2", H, "0" ends as a Pass and not as 20.
    if (key.key != eng::Key::Digit) mTyped = -1;
    switch (key.key) {
        case eng::Key::Digit:
            // An open bid dialog takes every digit, ahead of the suit chooser.
            if (bidding) return typeBidDigit(key.digit);
            if (choosingTrump && key.digit >= 1 && key.digit <= kSuitKeys) {
                if (eng::Node* n = mTable->mUserSuitChooser->findDescendant(
                        scene::kSuitButtons[key.digit - 1]))
                    if (auto* b = n->getComponent<eng::Button>()) b->click();
                return true;
            }
            return false;
        case eng::Key::L:
            if (onLastTrickKey) onLastTrickKey();
            return true;
        case eng::Key::H:
            if (onHintKey) onHintKey();
            return true;
        case eng::Key::D:
        case eng::Key::N:
        case eng::Key::P:
        case eng::Key::T:
            return pressRuleControl(key.key);
        default:
            return false;
    }
}

// The offer is asked about before a button is picked, so a key does nothing while its control is
// not up. T is the case left for the last branch.
bool TableKeys::pressRuleControl(eng::Key key) {
    RuleControls* c = mTable->mRuleControls;
    if (!c) return false;
    eng::Button* b = nullptr;
    if (key == eng::Key::D || key == eng::Key::N) {
        if (c->doubleShowing()) b = key == eng::Key::D ? c->mDoubleYes : c->mDoubleNo;
    } else if (key == eng::Key::P) {
        if (c->pairOffered()) b = c->mPairButton;
    } else if (c->showTrumpOffered()) {
        b = c->mShowTrumpButton;
    }
    if (b) b->click();
    return b != nullptr;
}

// Takes one digit at a time: "2" is kept in mTyped, then "0" makes 2 * 10 + 0 = 20 and clicks that
// button. A 0 with nothing typed before it is Pass. It returns true for unusable digits too, so
// they go no further.
bool TableKeys::typeBidDigit(int digit) {
    BidDialog& dialog = *mTable->mBidDialog;
    if (mTyped < 0) {
        if (digit == 0) {
            if (eng::Node* pass = dialog.mDialog->findDescendant(scene::kBidPass))
                pass->getComponent<eng::Button>()->click();
            return true;
        }
        // Bids run from 16 to 28: only 1 and 2 can start one.
        if (digit == 1 || digit == 2) mTyped = digit;
        return true;
    }
    const int value = mTyped * 10 + digit;
    // Cleared before the search, so a value with no button, or one crossed out, leaves nothing
    // behind and the next digit starts a new bid.
    mTyped = -1;
    for (eng::Button* b : dialog.mBidValues)
        if (tagValue(*b) == value && !BidDialog::isCrossed(*b)) {
            b->click();
            break;
        }
    return true;
}
