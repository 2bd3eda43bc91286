// A hint for the user (see HintGiver.h).
#include "table/HintGiver.h"

#include <algorithm>
#include <chrono>

#include "ai/Level.h"
#include "cards/RulesCard.h"
#include "interaction/DragDropItemEx.h"
#include "interaction/KeyFocus.h"
#include "platform/Collider.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "table/BidDialog.h"
#include "table/CardThinker.h"
#include "table/GamePlayScript.h"
#include "table/HandCardFrame.h"
#include "table/RuleControls.h"
#include "table/SeatLevels.h"
#include "table/TableTimings.h"
#include "table/TagValue.h"

namespace {
// Above the whole hand, like the focus ring.
constexpr int kAboveHand = 40;
// Wider than the focus ring, which the hint also moves onto its choice.
constexpr float kMarkMargin = 0.05f;  // world units around the target
}  // namespace

eng::Node* HintGiver::hinted() const {
    // The token is tested before the pointer is handed out, so a node that has gone is not
    // touched. Before the first hint the token is empty and counts as expired.
    return mHintedLife.expired() ? nullptr : mHinted;
}

void HintGiver::update() {
    // The light goes out once its card or bid can no longer be chosen.
    if (mMark && mMark->activeSelf() && !hintOpen()) mMark->setActive(false);
    // Not up while the cards are dealt, played by the others or gathered: it could do nothing.
    if (!mButton) return;
    const bool usable = canHint();
    if (mButton->activeSelf() != usable) mButton->setActive(usable);
    if (usable) thinkAhead();
}

void HintGiver::thinkAhead() {
    // Where cards are thought about elsewhere, the hint asks there when it is asked for.
    if (world().service<CardThinker>()) return;
    const SeatLevels* levels = world().service<SeatLevels>();
    if (!levels || !levels->thinkAhead || !cardToChoose()) return;
    // One look per turn: the cards gone (and the hand, at the first lead) name the turn.
    const std::uint32_t turn =
        mTable->record().played().bits() ^ std::uint32_t(mTable->tricksTaken());
    if (mThought.valid() && turn == mThoughtTurn) return;
    ai::SeatView view = mTable->seatView(0);
    if (view.legal().size() < 2) return;
    using namespace std::chrono_literals;
    std::erase_if(mThoughtsGivenUp, [](const std::shared_future<rules::Card>& thought) {
        return thought.wait_for(0s) == std::future_status::ready;
    });
    if (mThought.valid() && mThought.wait_for(0s) != std::future_status::ready)
        mThoughtsGivenUp.push_back(std::move(mThought));
    mThoughtTurn = turn;
    mThoughtView = view;
    const std::uint64_t seed = cardHintSeed();
    mThought = std::async(std::launch::async, [view = std::move(view), seed] {
                   ai::SeededRandom random(seed);
                   return ai::chooseCard(ai::Level::Strong, view, random);
               }).share();
}

rules::Card HintGiver::strongCard(const ai::SeatView& view) {
    if (mThought.valid() && view == mThoughtView) return mThought.get();
    ai::SeededRandom random(cardHintSeed());
    return ai::chooseCard(ai::Level::Strong, view, random);
}

bool HintGiver::cardToChoose() const {
    if (mTable->mPlayerIndex != 0) return false;
    for (eng::Node* card : mTable->player(0).getCards())
        if (auto* drag = card->getComponent<DragDropItemEx>(); drag && drag->mIsActive) return true;
    return false;
}

std::uint64_t HintGiver::cardHintSeed() const {
    return std::uint64_t(mTable->tricksTaken()) * 131 + mTable->player(0).getCards().size();
}

// A card is open while its drag component is active, and an enabled collider is required wherever
// there is one. A component the target lacks does not count against it, which lets one test serve
// both cards and bid buttons.
bool HintGiver::hintOpen() const {
    eng::Node* target = hinted();
    if (!target || !target->activeInHierarchy()) return false;
    bool open = true;
    if (auto* drag = target->getComponent<DragDropItemEx>()) open = drag->mIsActive;
    if (auto* area = target->getComponent<eng::Collider>()) open = open && area->enabled();
    return open;
}

bool HintGiver::canHint() const {
    if (!mTable || !mTable->hasPlayers()) return false;
    if (mTable->mBidDialog && mTable->mBidDialog->isShowing()) return true;
    if (mTable->mRuleControls && mTable->mRuleControls->doubleShowing()) return true;
    if (mTable->mPlayerIndex != 0) return false;
    for (eng::Node* card : mTable->player(0).getCards())
        if (auto* drag = card->getComponent<DragDropItemEx>(); drag && drag->mIsActive) return true;
    return false;
}

bool HintGiver::giveHint() {
    if (!mTable || !mTable->hasPlayers()) return false;
    eng::Node* chosen = bidHint();
    if (!chosen) chosen = doubleHint();
    if (!chosen) chosen = turnChoiceHint();
    // Where the card is thought about elsewhere (a browser's worker), it is lit when it comes.
    if (!chosen && cardHintElsewhere()) {
        mTable->countHint();
        return true;
    }
    if (!chosen) chosen = cardHint();
    if (!chosen) return false;
    mTable->countHint();
    target(chosen);
    return true;
}

void HintGiver::target(eng::Node* chosen) {
    mHinted = chosen;
    mHintedLife = chosen->lifeToken();
    if (mFocus) mFocus->focusOn(chosen);
}

eng::Node* HintGiver::bidHint() {
    BidDialog* dialog = mTable->mBidDialog;
    if (!dialog || !dialog->isShowing()) return nullptr;
    ai::SeededRandom random(std::uint64_t(mTable->mCurrentBid) * 31 + 7);
    const int amount = ai::chooseBid(ai::Level::Strong, mTable->seatView(0), random);
    eng::Button* choice = nullptr;
    for (eng::Button* value : dialog->mBidValues)
        if (tagValue(*value) == amount && !BidDialog::isCrossed(*value)) choice = value;
    if (!choice && dialog->mDialog)
        if (eng::Node* pass = dialog->mDialog->findDescendant("BidPass"))
            choice = pass->getComponent<eng::Button>();
    return markButton(choice);
}

eng::Node* HintGiver::markButton(eng::Button* button) {
    if (!button) return nullptr;
    const auto* sprite = button->node().getComponent<eng::Sprite>();
    if (const auto* area = button->node().getComponent<eng::Collider>())
        mark(area->worldBounds(), sprite ? sprite->depth + 4 : 0);
    return &button->node();
}

eng::Node* HintGiver::doubleHint() {
    RuleControls* c = mTable->mRuleControls;
    if (!c || !c->doubleShowing()) return nullptr;
    const bool yes = ai::chooseDouble(ai::Level::Strong, mTable->seatView(0));
    return markButton(yes ? c->mDoubleYes : c->mDoubleNo);
}

eng::Node* HintGiver::turnChoiceHint() {
    RuleControls* c = mTable->mRuleControls;
    if (!c || mTable->mPlayerIndex != 0) return nullptr;
    const ai::SeatView view = mTable->seatView(0);
    if (c->showTrumpOffered() && ai::chooseAskForTrump(ai::Level::Strong, view))
        return markButton(c->mShowTrumpButton);
    if (c->pairOffered() && ai::choosePair(ai::Level::Strong, view))
        return markButton(c->mPairButton);
    return nullptr;
}

eng::Node* HintGiver::cardHint() {
    if (!cardToChoose()) return nullptr;
    // The user's turn has already revealed the trump when the user cannot follow.
    return lightCard(strongCard(mTable->seatView(0)));
}

bool HintGiver::cardHintElsewhere() {
    CardThinker* elsewhere = world().service<CardThinker>();
    if (!elsewhere || !cardToChoose()) return false;
    mCardComingFor = cardHintSeed();
    mCardComing = elsewhere->think(ai::Level::Strong, mTable->seatView(0), mCardComingFor);
    lightCardThatCame();
    return true;
}

void HintGiver::lightCardThatCame() {
    using namespace std::chrono_literals;
    if (!mCardComing.valid()) return;
    // Looked for each frame until it comes: the frames go on meanwhile.
    if (mCardComing.wait_for(0s) != std::future_status::ready) {
        invoke(&HintGiver::lightCardThatCame, timing::kThinkingLookAgain);
        return;
    }
    const rules::Card chosen = mCardComing.get();
    // Meanwhile the turn may have gone (the seed tells the turn): its card is not lit then.
    if (!cardToChoose() || cardHintSeed() != mCardComingFor) return;
    if (eng::Node* card = lightCard(chosen)) target(card);
}

eng::Node* HintGiver::lightCard(rules::Card chosen) {
    CardList& hand = mTable->player(0).getCards();
    int top = 0;
    for (eng::Node* card : hand)
        if (const auto* s = card->getComponent<eng::Sprite>()) top = std::max(top, s->depth);
    for (eng::Node* card : hand) {
        auto* drag = card->getComponent<DragDropItemEx>();
        if (rulesCard(card) == chosen && drag && drag->mIsActive) {
            mark(handCardFrame(hand, card, kMarkMargin), top + kAboveHand);
            return card;
        }
    }
    return nullptr;
}

void HintGiver::mark(const eng::Rect& b, int depth) {
    if (!mMark) return;
    auto* glow = mMark->getComponent<eng::Sprite>();
    if (!glow) return;
    mMark->setPosition({b.x + b.w / 2, b.y + b.h / 2, 0});
    // The box grows by the margin on each side: a width of 0.3 becomes 0.4. cardHint() passes the
    // same margin to handCardFrame(), which has already taken it off where another card overlaps.
    glow->size = {b.w + 2 * kMarkMargin, b.h + 2 * kMarkMargin};
    glow->depth = depth;
    mMark->setActive(true);
}
