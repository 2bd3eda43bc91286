// Follows the window's shape: when it turns from wide to tall or back, the table is laid out
// again for it in the middle of the match, its cards moved to their new places.
#pragma once
#include <functional>
#include <optional>

#include "platform/Component.h"
#include "table/GameSceneParts.h"

class GamePlayScript;

class TableRelayout : public eng::Component {
  public:
    GamePlayScript* mTable = nullptr;
    // Puts the anchors and the interface where a shape has them.
    std::function<void(const scene_parts::TableShape&)> mApply;

    // The shape the scene is built for (its cards are not there yet).
    void start(const scene_parts::TableShape& shape);
    void update() override;
    const scene_parts::TableShape& shape() const { return mShape; }

  private:
    scene_parts::TableShape mShape;
    std::optional<float> mAspectSeen;  // the window's aspect when the shape was last compared
    // A card on its way somewhere lands on its old place: it is moved once it is there.
    bool mCardsToPlace = false;
};
