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

// The root sprite's depth is the base that the layer offsets are added to; a card without a root
// sprite counts as 0.
int baseDepth(eng::Node& card) {
    const auto* root = card.getComponent<eng::Sprite>();
    return root ? root->depth : 0;
}

// The values index kLayerNames and the three arrays in Card::Layers, so order and count must stay
// in step with them.
enum Layer { Back, Number, Centre, TopLeft, BotRight, Highlight, Overlay };
constexpr const char* kLayerNames[] = {"CardBack",        "Number",           "symbol_center",
                                       "symbol_top_left", "symbol_bot_right", "highlight",
                                       "overlay"};

// The card's layer nodes and widgets, looked up by name once per card.
Card::Layers& layersOf(eng::Node& card, Card& c) {
    Card::Layers& layers = c.mLayers;
    if (!layers.found) {
        for (std::size_t i = 0; i < layers.nodes.size(); ++i) {
            eng::Node* layer = card.child(kLayerNames[i]);
            layers.nodes[i] = layer;
            layers.widgets[i] = layer ? layer->getComponent<eng::Widget>() : nullptr;
            layers.sprites[i] = layer ? layer->getComponent<eng::Sprite>() : nullptr;
        }
        // Set even when a layer is missing: its pointers stay null, and a child added or renamed
        // later is not looked up again.
        layers.found = true;
    }
    return layers;
}

// Shown or hidden; most calls find the layer as wanted already.
void showLayer(const Card::Layers& layers, Layer which) {
    eng::Node* layer = layers.nodes[which];
    if (layer && !layer->activeSelf()) layer->setActive(true);
}
void hideLayer(const Card::Layers& layers, Layer which) {
    eng::Node* layer = layers.nodes[which];
    if (layer && layer->activeSelf()) layer->setActive(false);
}

// The layer's sprite at `depth`, shown with the picture it has.
void moveSprite(const Card::Layers& layers, Layer which, int depth) {
    // A layer without a node is skipped; one with a node but no sprite is still shown.
    if (!layers.nodes[which]) return;
    if (eng::Sprite* sprite = layers.sprites[which]) sprite->depth = depth;
    showLayer(layers, which);
}

// The same drawn from `atlas` under `name`.
void showSprite(const Card::Layers& layers, Layer which, const eng::Atlas* atlas,
                const std::string& name, int depth) {
    eng::Sprite* sprite = layers.nodes[which] ? layers.sprites[which] : nullptr;
    if (sprite) {
        sprite->atlas = atlas;
        if (sprite->spriteName != name) sprite->spriteName = name;
    }
    moveSprite(layers, which, depth);
}

void setLayerDepth(const Card::Layers& layers, Layer which, int depth) {
    // Goes through the widget and leaves visibility alone, so hidden layers can be moved too.
    if (eng::Widget* widget = layers.widgets[which]) widget->depth = depth;
}

// The face's sprite names of every card, made once.
struct FaceNames {
    std::string number, centre, corner;
};
const FaceNames& faceNamesOf(const Card& c) {
    // Filled by asking a probe card, so the words come from the Card methods. The queen of hearts
    // gets "queen_red_n", "queen_01" and "symbol_heart_1"; the seven of spades gets "7_black_n",
    // "spade_01" and "symbol_spade_1".
    static const auto table = [] {
        std::array<std::array<FaceNames, 14>, 4> t{};
        for (int s = 0; s < 4; ++s)
            for (int r = 1; r < 14; ++r) {
                Card probe;
                probe.setSuit(static_cast<Card::SUIT>(s));
                probe.setRank(static_cast<Card::RANK>(r));
                const std::string suit = probe.GetSuitAsString();
                const std::string rank = probe.GetRankAsString();
                const bool court = r == int(Card::RANK::Jack) || r == int(Card::RANK::Queen) ||
                                   r == int(Card::RANK::King);
                t[s][r] = {rank + "_" + probe.GetCardColor() + "_n", (court ? rank : suit) + "_01",
                           "symbol_" + suit + "_1"};
            }
        return t;
    }();
    // The mask and the remainder keep the index inside the table whatever the values. The
    // reference stays valid for the whole run, which lets BuildCard recognise a face by its
    // address.
    return table[std::size_t(c.suit()) & 3][std::size_t(c.rank()) % 14];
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

// A null node or one without a Card is ignored. The depth is read afresh from the root sprite, so
// it has to be set before this call.
void CardManager::BuildCard(eng::Node* card) {
    Card* c = findCard(card);
    if (!c) return;
    Card::Layers& layers = layersOf(*card, *c);
    const int d = baseDepth(*card);
    const eng::Atlas* atlas = cardFrontAtlas();
    const FaceNames& names = faceNamesOf(*c);
    static const std::string kFront = "front_02_1";

    // Comparing addresses is enough because each suit and rank has its own fixed table entry. A
    // changed suit, rank or atlas fails the test and leads to a full redraw.
    if (layers.drawnFace == &names && layers.drawnAtlas == atlas) {
        // Drawn with this face already (a depth change): the pictures stay.
        moveSprite(layers, Back, d + kBackOffset);
        for (Layer face : {Number, Centre, TopLeft, BotRight})
            moveSprite(layers, face, d + kFaceOffset);
    } else {
        showSprite(layers, Back, atlas, kFront, d + kBackOffset);
        showSprite(layers, Number, atlas, names.number, d + kFaceOffset);
        showSprite(layers, Centre, atlas, names.centre, d + kFaceOffset);
        showSprite(layers, TopLeft, atlas, names.corner, d + kFaceOffset);
        showSprite(layers, BotRight, atlas, names.corner, d + kFaceOffset);
        // Remembered for the next call; TurnDownCard clears the face again, since otherwise
        // turning the card up would keep the back's picture.
        layers.drawnFace = &names;
        layers.drawnAtlas = atlas;
    }
    // The markers keep whether they are shown; only their depth follows the card.
    setLayerDepth(layers, Highlight, d + kHighlightOffset);
    setLayerDepth(layers, Overlay, d + kOverlayOffset);
}

void CardManager::TurnUpCard(eng::Node* card) {
    BuildCard(card);
}

void CardManager::TurnDownCard(eng::Node* card) {
    Card* c = findCard(card);
    if (!c) return;
    Card::Layers& layers = layersOf(*card, *c);
    const int d = baseDepth(*card);
    layers.drawnFace = nullptr;  // the back replaces the front's picture
    // Front and back share this one layer, so only picture and depth change; the node's visibility
    // is left as it is.
    if (eng::Sprite* back = layers.sprites[Back]) {
        static const std::string kBack = "back5";
        back->atlas = cardFrontAtlas();
        if (back->spriteName != kBack) back->spriteName = kBack;
        back->depth = d + kBackOffset;
    }
    hideLayer(layers, Number);
    // The hidden symbols still follow the card's depth. Number does not, and gets its depth from
    // the next BuildCard.
    for (Layer symbol : {Centre, TopLeft, BotRight}) {
        hideLayer(layers, symbol);
        setLayerDepth(layers, symbol, d + kFaceOffset);
    }
    hideLayer(layers, Highlight);
    hideLayer(layers, Overlay);
}

void CardManager::SetCardDepth(eng::Node* card, std::int32_t depth) {
    Card* c = findCard(card);
    if (!c) return;
    // Depth 5 is stored and drawn as 15. SetCardTempDepth skips this store, so the lasting value
    // remains available to return to.
    c->mDepth = depth + 10;
    setBaseDepth(card, depth + 10);
}

void CardManager::SetCardTempDepth(eng::Node* card, std::int32_t depth) {
    if (!findCard(card)) return;
    setBaseDepth(card, depth);
}

void CardManager::setBaseDepth(eng::Node* card, std::int32_t depth) {
    // The root must change before the redraw, because both drawings read their base from it. A
    // depth of 20 puts the back at 18 and, face up, the symbols at 19, the highlight at 21 and the
    // overlay at 23.
    if (auto* root = card->getComponent<eng::Sprite>()) root->depth = depth;
    UpdateCardTheme(card);
}

void CardManager::UpdateCardTheme(eng::Node* card) {
    Card* c = findCard(card);
    if (!c) return;
    // The flag alone decides, so a card turned up while it is still set shows its back again at
    // the next depth change.
    if (c->IsFaceDown)
        TurnDownCard(card);
    else
        BuildCard(card);
}

void CardManager::setCardEnabled(eng::Node* card, bool isEnabled) {
    if (Card* c = findCard(card)) {
        // The overlay is the dimming, so it is active exactly when the card is disabled.
        if (eng::Node* overlay = layersOf(*card, *c).nodes[Overlay]) overlay->setActive(!isEnabled);
    } else if (card) {
        // A node without a Card has no layer cache, so the child is looked up by name on each
        // call.
        if (eng::Node* overlay = card->child(kLayerNames[Overlay])) overlay->setActive(!isEnabled);
    }
}

void CardManager::highlightCard(eng::Node* card, bool isHighlight) {
    if (Card* c = findCard(card)) {
        // Only the marker's visibility changes here; its depth was set when the card was last
        // built.
        if (eng::Node* highlight = layersOf(*card, *c).nodes[Highlight])
            highlight->setActive(isHighlight);
    } else if (card) {
        if (eng::Node* highlight = card->child(kLayerNames[Highlight]))
            highlight->setActive(isHighlight);
    }
}
