// Safe-area fitting (see SafeArea.h).
#include "interaction/SafeArea.h"

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/World.h"

// Turns the screen's safe rectangle from pixels into anchor fractions for the panel on the same
// node. Without a panel the node is destroyed.
void SafeArea::awake() {
    mPanel = node().getComponent<AnchoredPanel>();
    if (!mPanel) {
        eng::Log::error("SafeArea: no anchored panel on " + node().name());
        node().destroy();
        return;
    }
    refresh();
}

void SafeArea::onEnable() {
    if (mPanel) refresh();
}

void SafeArea::refresh() {
    if (!mPanel) return;
    const eng::Screen& screen = world().screen();
    eng::Rect safe = screen.safeAreaPx();
    const float width = float(screen.widthPx());
    const float height = float(screen.heightPx());
    const eng::Orientation orientation = screen.orientation();
    if (safe == mLastSafeArea && width == mLastWidth && height == mLastHeight &&
        orientation == mLastOrientation)
        return;
    // Remembered before the size check: an empty screen sets no anchors, and a later real size
    // differs from it and is worked out afresh.
    mLastSafeArea = safe;
    mLastWidth = width;
    mLastHeight = height;
    mLastOrientation = orientation;
    if (width <= 0 || height <= 0) return;
    if (!_conformX) {
        safe.x = 0;
        safe.w = width;
    }
    if (!_conformY) {
        safe.y = 0;
        safe.h = height;
    }
    // On a screen 2000 pixels wide, a safe area from 100 to 1900 gives 0.05 and 0.95.
    mPanel->anchorMin = {safe.x / width, safe.y / height};
    mPanel->anchorMax = {(safe.x + safe.w) / width, (safe.y + safe.h) / height};
}
