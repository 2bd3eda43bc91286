// The trump: the user's choice (a suit or the seventh card), the reveal when a seat cannot
// follow, and the trump panel that grows on the reveal and shrinks at the end of the hand.
#include "cards/Constants.h"
#include "cards/RulesCard.h"
#include "platform/World.h"
#include "table/GamePlayScript.h"
#include "table/GameSceneNames.h"
#include "table/TableObserver.h"
#include "table/TableTimings.h"
#include "table/TagValue.h"

namespace {
constexpr int kSeventhCardTag = 7;

eng::Node* trumpDlg(eng::Node* panel) {
    return panel ? panel->child("dlg") : nullptr;
}

eng::Node* trumpSuitPicture(eng::Node* panel) {
    eng::Node* dlg = trumpDlg(panel);
    eng::Node* vals = dlg ? dlg->child("vals") : nullptr;
    return vals ? vals->child("suit") : nullptr;
}
}  // namespace

void GamePlayScript::showUserSuitChooser() {
    if (mUserSuitChooser) mUserSuitChooser->setActive(true);
}

void GamePlayScript::onSuitSelected(eng::Button& control) {
    playSound(0);
    const int tag = tagValue(control);
    if (tag == kSeventhCardTag)
        mIs7thCardSelected = true;
    else
        mTrumpSuit = static_cast<Card::SUIT>(tag);
    mTrumpNamed = !mIs7thCardSelected;
    hideUserSuitChooser();
    startDoubling();
}

void GamePlayScript::hideUserSuitChooser() {
    if (mUserSuitChooser) mUserSuitChooser->setActive(false);
}

void GamePlayScript::revealTrump() {
    mRecord.reveal(rulesSuit(mTrumpSuit), mPlayerIndex);
    if (mObserver) mObserver->onTrumpRevealed(*this, mPlayerIndex);
    showAnnouncedSuit(Constants::SUIT_TO_SPRITE_MAP.at(mTrumpSuit));
    mIsTrumpAnnounced = true;
}

void GamePlayScript::showAnnouncedSuit(const std::string& sprite) {
    playSound(5);
    if (eng::Node* suit = trumpSuitPicture(mAnnouncedSuitObj)) {
        if (auto* image = suit->getComponent<eng::Image>()) image->resource = "suits/" + sprite;
    }
    if (mAnnouncedSuitObj) mAnnouncedSuitObj->setActive(true);
    if (eng::Node* dlg = trumpDlg(mAnnouncedSuitObj))
        world().tweenScale(*dlg, {1, 1, 1}, paced(timing::kTrumpPanelScale));
}

void GamePlayScript::showTrumpPanelAtOnce() {
    // As a reveal leaves it, without the sound: a saved match is taken up after the reveal.
    if (eng::Node* suit = trumpSuitPicture(mAnnouncedSuitObj)) {
        if (auto* image = suit->getComponent<eng::Image>())
            image->resource = "suits/" + Constants::SUIT_TO_SPRITE_MAP.at(mTrumpSuit);
    }
    if (eng::Node* dlg = trumpDlg(mAnnouncedSuitObj)) dlg->setLocalScale({1, 1, 1});
    if (mAnnouncedSuitObj) mAnnouncedSuitObj->setActive(true);
}

void GamePlayScript::hideAnnouncedSuit() {
    if (eng::Node* dlg = trumpDlg(mAnnouncedSuitObj))
        world().tweenScale(*dlg, {0, 0, 0}, paced(timing::kTrumpPanelScale));
    invoke(&GamePlayScript::hideTrumpSuit, paced(timing::kHideTrumpDelay));
}

void GamePlayScript::hideTrumpSuit() {
    if (mAnnouncedSuitObj) mAnnouncedSuitObj->setActive(false);
}
