// Face-up and face-down drawing of card objects, their depths and marker layers.
#include "cards/CardManager.h"

#include <string>

#include "cards/Card.h"
#include "cards/ThemeManager.h"
#include "platform/Singleton.h"
#include "platform/Widgets.h"

namespace {

// Layer depths around the base depth D: back D-2, face D-1, root D, highlight D+1,
// overlay D+3 (D+2 stays free, so cards 5 apart share one value: overlay and next back).
constexpr int kBackOffset = -2, kFaceOffset = -1, kHighlightOffset = 1, kOverlayOffset = 3;

int baseDepth(eng::Node& card) {
    const auto* root = card.getComponent<eng::Sprite>();
    return root ? root->depth : 0;
}

// The child's sprite, drawn from `atlas` under `name` at `depth` and shown.
void showSprite(eng::Node& card, const char* child, const eng::Atlas* atlas,
                const std::string& name, int depth) {
    eng::Node* layer = card.child(child);
    if (!layer) return;
    if (auto* sprite = layer->getComponent<eng::Sprite>()) {
        sprite->atlas = atlas;
        sprite->spriteName = name;
        sprite->depth = depth;
    }
    layer->setActive(true);
}

void hideLayer(eng::Node& card, const char* child) {
    if (eng::Node* layer = card.child(child)) layer->setActive(false);
}

void setLayerDepth(eng::Node& card, const char* child, int depth) {
    eng::Node* layer = card.child(child);
    if (!layer) return;
    if (auto* widget = layer->getComponent<eng::Widget>()) widget->depth = depth;
}

const eng::Atlas* cardFrontAtlas() {
    return ThemeManager::Instance().Set1CardFrontAtlas;
}

}  // namespace

CardManager& CardManager::Instance() {
    return eng::singletonInstance<CardManager>(eng::World::current(), "CardManager");
}

void CardManager::awake() {
    eng::claimSingleton(*this, eng::DuplicatePolicy::DestroyAtOnce);
}

void CardManager::onDestroy() {
    eng::releaseSingleton(*this);
}

void CardManager::BuildCard(eng::Node* card) {
    Card* c = findCard(card);
    if (!c) return;
    const int d = baseDepth(*card);
    const eng::Atlas* atlas = cardFrontAtlas();
    const std::string suit = c->GetSuitAsString();
    const std::string rank = c->GetRankAsString();
    const auto r = c->rank();
    const bool court = r == Card::RANK::Jack || r == Card::RANK::Queen || r == Card::RANK::King;

    showSprite(*card, "CardBack", atlas, "front_02_1", d + kBackOffset);
    showSprite(*card, "Number", atlas, rank + "_" + c->GetCardColor() + "_n", d + kFaceOffset);
    if (eng::Node* centre = card->child("symbol_center")) {
        // A new picture must not shift the centre symbol off its place.
        const eng::Vec3 where = centre->position();
        showSprite(*card, "symbol_center", atlas, (court ? rank : suit) + "_01", d + kFaceOffset);
        centre->setPosition(where);
    }
    const std::string corner = "symbol_" + suit + "_1";
    showSprite(*card, "symbol_top_left", atlas, corner, d + kFaceOffset);
    showSprite(*card, "symbol_bot_right", atlas, corner, d + kFaceOffset);
    // The markers keep whether they are shown; only their depth follows the card.
    setLayerDepth(*card, "highlight", d + kHighlightOffset);
    setLayerDepth(*card, "overlay", d + kOverlayOffset);
}

void CardManager::TurnUpCard(eng::Node* card) {
    BuildCard(card);
}

void CardManager::TurnDownCard(eng::Node* card) {
    if (!findCard(card)) return;
    const int d = baseDepth(*card);
    if (eng::Node* back = card->child("CardBack")) {
        if (auto* sprite = back->getComponent<eng::Sprite>()) {
            sprite->atlas = cardFrontAtlas();
            sprite->spriteName = "back5";
            sprite->depth = d + kBackOffset;
        }
    }
    hideLayer(*card, "Number");
    for (const char* symbol : {"symbol_center", "symbol_top_left", "symbol_bot_right"}) {
        hideLayer(*card, symbol);
        setLayerDepth(*card, symbol, d + kFaceOffset);
    }
    hideLayer(*card, "highlight");
    hideLayer(*card, "overlay");
}

void CardManager::SetCardDepth(eng::Node* card, std::int32_t depth) {
    Card* c = findCard(card);
    if (!c) return;
    c->mDepth = depth + 10;
    setBaseDepth(card, depth + 10);
}

void CardManager::SetCardTempDepth(eng::Node* card, std::int32_t depth) {
    if (!findCard(card)) return;
    setBaseDepth(card, depth);
}

void CardManager::setBaseDepth(eng::Node* card, std::int32_t depth) {
    if (auto* root = card->getComponent<eng::Sprite>()) root->depth = depth;
    UpdateCardTheme(card);
}

void CardManager::UpdateCardTheme(eng::Node* card) {
    Card* c = findCard(card);
    if (!c) return;
    if (c->IsFaceDown)
        TurnDownCard(card);
    else
        BuildCard(card);
}

void CardManager::setCardEnabled(eng::Node* card, bool isEnabled) {
    if (card)
        if (eng::Node* overlay = card->child("overlay")) overlay->setActive(!isEnabled);
}

void CardManager::highlightCard(eng::Node* card, bool isHighlight) {
    if (card)
        if (eng::Node* highlight = card->child("highlight")) highlight->setActive(isHighlight);
}
