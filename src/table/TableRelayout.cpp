#include "table/TableRelayout.h"

#include "platform/World.h"
#include "table/GamePlayScript.h"

void TableRelayout::start(const scene_parts::TableShape& shape) {
    mShape = shape;
    mAspectSeen.reset();
    if (mApply) mApply(shape);
}

void TableRelayout::update() {
    // The shape follows the window's aspect alone: only a new aspect can ask for another.
    const float aspect = world().screen().windowAspect();
    if (aspect != mAspectSeen) {
        const scene_parts::TableShape now = scene_parts::tableShapeFor(world());
        if (!(now == mShape)) {
            start(now);
            mCardsToPlace = true;
        }
        mAspectSeen = aspect;
    }
    if (mCardsToPlace && mTable) mCardsToPlace = !mTable->layCardsOut();
}
