#include "table/TableRelayout.h"

#include "platform/World.h"
#include "table/GamePlayScript.h"

void TableRelayout::start(const scene_parts::TableShape& shape) {
    mShape = shape;
    if (mApply) mApply(shape);
}

void TableRelayout::update() {
    const scene_parts::TableShape now = scene_parts::tableShapeFor(world());
    if (!(now == mShape)) {
        start(now);
        mCardsToPlace = true;
    }
    if (mCardsToPlace && mTable) mCardsToPlace = !mTable->layCardsOut();
}
