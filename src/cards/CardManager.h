// Draws card objects: the face-up and face-down layer stack around the card's base depth,
// and the highlight and dimming overlay. Once per run; it keeps no state of its own.
#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/Node.h"

class CardManager : public eng::Component {
  public:
    // The registered manager; creates a node "CardManager" with one if none exists.
    static CardManager& Instance();

    // Face-up drawing (BuildCard and TurnUpCard are the same). Neither turn changes
    // Card::IsFaceDown: callers set it before any later depth change or redraw.
    void BuildCard(eng::Node* card);
    void TurnUpCard(eng::Node* card);
    // Face-down drawing; also switches the highlight and the overlay off.
    void TurnDownCard(eng::Node* card);
    // Lasting base depth depth + 10, kept in Card::mDepth.
    void SetCardDepth(eng::Node* card, std::int32_t depth);
    // Passing base depth (used as given); Card::mDepth stays.
    void SetCardTempDepth(eng::Node* card, std::int32_t depth);
    // Redraws in the current face (Card::IsFaceDown).
    void UpdateCardTheme(eng::Node* card);
    // Dims a disabled card with the overlay (the look only).
    void setCardEnabled(eng::Node* card, bool isEnabled);
    void highlightCard(eng::Node* card, bool isHighlight);

    void awake() override;
    void onDestroy() override;

  private:
    void setBaseDepth(eng::Node* card, std::int32_t depth);
};
