// Feedback under the finger (see FingerFeedback.h).
#include "table/FingerFeedback.h"

#include "cards/Card.h"
#include "interaction/DragDropItemEx.h"
#include "platform/Collider.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "table/CardText.h"
#include "table/GamePlayScript.h"

namespace {
// The shadow lies a little below and right of the card, as from a light above left.
constexpr float kShadowDx = 0.012f, kShadowDy = -0.02f;
}  // namespace

void FingerFeedback::onEnable() {
    if (mSubscribed) return;
    mSubscribed = true;
    mHeldToken = DragDropItemEx::onCardHeld.subscribe(
        [this](eng::Node* card, bool held) { onHeld(card, held); });
    mBlockedToken = DragDropItemEx::onBlockedCardPressed.subscribe(
        [this](eng::Node* card) { onBlocked(card); });
}

void FingerFeedback::onDisable() {
    lower();
    if (!mSubscribed) return;
    mSubscribed = false;
    DragDropItemEx::onCardHeld.unsubscribe(mHeldToken);
    DragDropItemEx::onBlockedCardPressed.unsubscribe(mBlockedToken);
}

std::string FingerFeedback::reason(const std::string& ledSuit) {
    return "Follow suit: " + ledSuit;
}

eng::Node* FingerFeedback::heldCard() const {
    return mHeldLife.expired() ? nullptr : mHeld;
}

void FingerFeedback::onHeld(eng::Node* card, bool held) {
    lower();
    mHeld = held ? card : nullptr;
    mHeldLife = held && card ? card->lifeToken() : std::weak_ptr<void>{};
    if (mHeld) lift(mHeld);
    update();
}

// Only the card's layers rise: its node stays where the drag rules put it, so its touch area,
// its flights and its drop are those of a card that was never lifted.
void FingerFeedback::lift(eng::Node* card) {
    for (eng::Node* layer : card->children()) {
        const eng::Vec3 at = layer->localPosition();
        mRaised.push_back({layer, layer->lifeToken(), at});
        layer->setLocalPosition({at.x, at.y + kLift, at.z});
    }
}

void FingerFeedback::lower() {
    for (const RaisedLayer& r : mRaised)
        if (!r.life.expired()) r.layer->setLocalPosition(r.restAt);
    mRaised.clear();
}

void FingerFeedback::update() {
    // Polled rather than scheduled: a cue adds no timed event to the table's run.
    if (mReason && mReason->activeSelf() && world().time() >= mReasonUntil)
        mReason->setActive(false);
    // Mostly nothing is held: then the glow and the shadow stay down, looked at, not set.
    eng::Node* card = heldCard();
    if (mDropGlow && mDropGlow->activeSelf() != (card != nullptr))
        mDropGlow->setActive(card != nullptr);
    // Nothing held and nothing said: the next frames would find all down again, until a card
    // is held or blocked.
    idleUntilInput(!card && !(mReason && mReason->activeSelf()));
    if (!mShadow) return;
    const auto* area = card ? card->getComponent<eng::Collider>() : nullptr;
    const auto* sprite = card ? card->getComponent<eng::Sprite>() : nullptr;
    if (!area || !sprite) {
        if (mShadow->activeSelf()) mShadow->setActive(false);
        return;
    }
    const eng::Rect b = area->worldBounds();
    mShadow->setPosition({b.x + b.w / 2 + kShadowDx, b.y + b.h / 2 + kShadowDy, 0});
    if (auto* s = mShadow->getComponent<eng::Sprite>()) {
        s->size = {b.w, b.h};
        s->depth = sprite->depth - 3;  // under the card's back and face layers
    }
    mShadow->setActive(true);
}

void FingerFeedback::onBlocked(eng::Node* card) {
    // Only a card of the user's hand at the user's turn is blocked by the rules; at any other
    // moment nothing can be played and nothing needs saying.
    if (!mTable || !mTable->hasPlayers() || mTable->mPlayerIndex != 0) return;
    eng::Node* led = mTable->getDroppedCard();
    if (!led || mTable->mPlayerToCardMap.empty()) return;
    bool inHand = false, anyPlayable = false;
    for (eng::Node* c : mTable->player(0).getCards()) {
        inHand = inHand || c == card;
        if (auto* drag = c->getComponent<DragDropItemEx>()) anyPlayable |= drag->mIsActive;
    }
    if (!inHand || !anyPlayable) return;
    startSequence(shake(card));
    if (!mReason) return;
    if (eng::Node* text = mReason->child("Text")) {
        text->getComponent<eng::Label>()->setText(reason(suitName(cardOf(led).suit())));
        text->setActive(true);
    }
    mReason->setActive(true);
    mReasonUntil = world().time() + kReasonSeconds;
    idleUntilInput(false);
}

eng::Sequence FingerFeedback::shake(eng::Node* card) {
    std::weak_ptr<void> alive = card->lifeToken();
    for (float angle : {kShakeAngle, -kShakeAngle, kShakeAngle * 0.5f, 0.0f}) {
        if (alive.expired()) co_return;
        world().tweenRotation(*card, {0, 0, angle}, kShakeStep);
        co_await eng::wait(kShakeStep);
    }
}
