// The user's bid dialog (see BidDialog.h).
#include "table/BidDialog.h"

#include <string>

#include "platform/Collider.h"
#include "table/GameSceneNames.h"
#include "table/TagValue.h"

// Runs the bid dialog by switching each value's cross and collider together, so the collider alone
// tells whether a value is open.
void BidDialog::setCrossed(eng::Button& value, bool crossed) {
    if (eng::Node* cross = value.node().child(scene::kCross)) cross->setActive(crossed);
    if (auto* area = value.node().getComponent<eng::Collider>()) area->setEnabled(!crossed);
}

bool BidDialog::isCrossed(const eng::Button& value) {
    const auto* area = value.node().getComponent<eng::Collider>();
    return area && !area->enabled();
}

void BidDialog::show(int highestBid) {
    int k = -1;
    for (int i = 0; i < int(mBidValues.size()); ++i) {
        if (tagValue(*mBidValues[i]) == highestBid) {
            k = i;
            break;
        }
    }
    // Without a match k stays -1 and nothing is crossed. With values 7, 8, 9 and a highest bid of
    // 8, k is 1 and the first two are crossed.
    for (int i = 0; i <= k; ++i) setCrossed(*mBidValues[i], true);
    if (mDialog) mDialog->setActive(true);
}

void BidDialog::hide() {
    for (eng::Button* value : mBidValues) setCrossed(*value, false);
    if (mDialog) mDialog->setActive(false);
}
