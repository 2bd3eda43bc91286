// The user's drag-and-drop of a card (see DragDropItemEx.h).
#include "interaction/DragDropItemEx.h"

#include <algorithm>
#include <cmath>

#include "cards/Card.h"
#include "cards/CardManager.h"
#include "interaction/GameSettings.h"
#include "platform/World.h"

thread_local eng::Event<eng::Node*> DragDropItemEx::onCardDropped;
thread_local eng::Event<eng::Node*> DragDropItemEx::onBlockedCardPressed;
thread_local eng::Event<eng::Node*, bool> DragDropItemEx::onCardHeld;

void DragDropItemEx::awake() {
    mTrans = &node();
}

void DragDropItemEx::onDisable() {
    // A card switched off mid-press would otherwise never see its release: put it down now.
    if (mPressed) {
        putDown();
        mPressed = false;
        mIsDragging = false;
    }
}

void DragDropItemEx::OnPress(bool isPressed) {
    if (!isPressed && mPressed && (!mIsActive || !isActiveAndEnabled())) {
        // The card was blocked while held (another touch played a card meanwhile): the
        // release still puts it down, switches its touch area back on and sends it home.
        putDown();
        mPressed = false;
        mIsDragging = false;
        world()
            .tweenPosition(*mTrans, mCurrentLocation, drag::kReturnDuration)
            .setEase(eng::Ease::OutQuad);
        return;
    }
    if (!mIsActive || !isActiveAndEnabled()) {
        if (isPressed && isActiveAndEnabled()) onBlockedCardPressed.raise(mTrans);
        return;
    }

    if (isPressed) {
        if (!mPressed) mRestDepth = drawnDepth();
        CardManager::Instance().SetCardTempDepth(mTrans, liftDepth());
        rotate(false);
        if (mPressed) return;
        mPressed = true;
        mTouchID = world().input().currentTouchId();
        mTravelPixels = 0;
        onCardHeld.raise(mTrans, true);
    } else {
        // A release without a press of its own (the card became playable while held) finds
        // the card at rest already.
        if (!mPressed) mRestDepth = drawnDepth();
        restDepthAndParent();
        if (mPressed) onCardHeld.raise(mTrans, false);
        mPressed = false;
    }
    mIsDragging = false;
    setColliderEnabled(!isPressed);
    if (!isPressed) Drop();
}

void DragDropItemEx::OnDrag(eng::Vec2 delta) {
    if (!mIsActive || !mPressed || world().input().currentTouchId() != mTouchID ||
        !isActiveAndEnabled())
        return;
    mTravelPixels += std::abs(delta.x) + std::abs(delta.y);
    if (!mIsDragging) {
        // The first movement only starts the drag.
        mIsDragging = true;
        // The UI root above the card, or else above the drag layer it is about to join.
        eng::Node* layer = world().dragLayer();
        mRoot = mTrans->getComponentInParents<eng::UIRoot>();
        if (!mRoot && layer) mRoot = layer->getComponentInParents<eng::UIRoot>();
        if (!mRoot) mRoot = world().findComponent<eng::UIRoot>();
        mRootLife = mRoot ? mRoot->lifeToken() : std::weak_ptr<void>{};
        if (layer && layer != mTrans->parent()) {
            mHomeParent = mTrans->parent();
            mHomeParentLife = mHomeParent ? mHomeParent->lifeToken() : std::weak_ptr<void>{};
            mTrans->setParent(layer, true);
        }
        eng::Vec3 p = mTrans->localPosition();
        mTrans->setLocalPosition({p.x, p.y, 0});
        return;
    }
    const float f = pixelToLocalFactor();
    eng::Vec3 p = mTrans->localPosition();
    mTrans->setLocalPosition({p.x + delta.x * f, p.y + delta.y * f, p.z});
}

void DragDropItemEx::Drop() {
    const bool tapPlays =
        mTravelPixels < drag::kTapSlopPixels && settings::tapToPlay(world().preferences());
    mTravelPixels = 0;
    if (!tapPlays && isInsideDeckContainer()) {
        CardManager::Instance().SetCardTempDepth(mTrans, mRestDepth);
        world()
            .tweenPosition(*mTrans, mCurrentLocation, drag::kReturnDuration)
            .setEase(eng::Ease::OutQuad);
        return;
    }
    rotate(false);
    onCardDropped.raise(mTrans);
}

bool DragDropItemEx::isInsideDeckContainer() {
    if (!mDeckContainer || mDeckContainerLife.expired()) {
        mDeckContainer = world().find(drag::kHandAreaName);
        mDeckContainerLife = mDeckContainer ? mDeckContainer->lifeToken() : std::weak_ptr<void>{};
    }
    if (!mDeckContainer) return false;
    const eng::Collider* area = mDeckContainer->getComponent<eng::Collider>();
    const eng::Collider* own = mTrans->getComponent<eng::Collider>();
    if (!area || !own) return false;
    return area->intersects(*own);
}

void DragDropItemEx::rotate(bool /*turned*/) {
    world()
        .tweenRotation(*mTrans, {0, 0, 0}, drag::kStraightenDuration)
        .setDelay(drag::kStraightenDelay)
        .setEase(eng::Ease::Linear);
}

bool DragDropItemEx::playNow() {
    if (!mIsActive || mPressed || !isActiveAndEnabled()) return false;
    rotate(false);
    onCardDropped.raise(mTrans);
    return true;
}

void DragDropItemEx::updateCurrentLocation() {
    const eng::Vec3 p = mTrans->position();
    mCurrentLocation = {p.x, p.y, 0};
}

void DragDropItemEx::putDown() {
    restDepthAndParent();
    setColliderEnabled(true);
    onCardHeld.raise(mTrans, false);
}

void DragDropItemEx::restDepthAndParent() {
    // Back at the depth it was drawn at before the press: the hand layout draws cards 10
    // above their recorded depth, and at the recorded depth a card would sink under its
    // left neighbour, hidden and out of reach of any touch.
    CardManager::Instance().SetCardTempDepth(mTrans, mRestDepth);
    // Back under its own parent: left on the drag layer (drawn above everything) it would
    // cover its neighbour in the hand, and a played card would cover the dialogs.
    if (mHomeParent && !mHomeParentLife.expired() && mTrans->parent() == world().dragLayer())
        mTrans->setParent(mHomeParent, true);
    mHomeParent = nullptr;
}

std::int32_t DragDropItemEx::drawnDepth() const {
    if (const auto* sprite = mTrans->getComponent<eng::Sprite>()) return sprite->depth;
    return findCard(mTrans) ? cardOf(mTrans).mDepth : 0;
}

void DragDropItemEx::setColliderEnabled(bool enabled) {
    if (auto* collider = mTrans->getComponent<eng::Collider>()) collider->setEnabled(enabled);
}

std::int32_t DragDropItemEx::liftDepth() const {
    // Card depths grow with every card dealt in the scene, so after a few hands the fixed
    // lift depth lies below the hand: lift above the highest card in sight instead.
    std::int32_t highest = 0;
    auto scan = [&](const eng::Node* parent) {
        if (!parent) return;
        for (const eng::Node* other : parent->children()) {
            if (other == mTrans || !other->getComponent<Card>()) continue;
            if (const auto* sprite = other->getComponent<eng::Sprite>())
                highest = std::max(highest, sprite->depth);
        }
    };
    scan(mTrans->parent());
    if (eng::Node* layer = world().dragLayer(); layer != mTrans->parent()) scan(layer);
    return std::max(drag::kLiftDepth, highest + drag::kLiftMargin);
}

float DragDropItemEx::pixelToLocalFactor() const {
    if (mRoot && !mRootLife.expired()) return mRoot->pixelSizeAdjustment();
    // No UI root: move by the pointer's own distance in the parent's units.
    const int heightPx = world().screen().heightPx();
    const float worldPerPixel = heightPx > 0 ? 2.0f / float(heightPx) : 0.0f;
    const float parentScale = mTrans->parent() ? mTrans->parent()->lossyScale().y : 1.0f;
    return parentScale != 0 ? worldPerPixel / parentScale : worldPerPixel;
}
