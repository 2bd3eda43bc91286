// The user's bid dialog: thirteen value buttons (crossed out up to the highest bid) and pass.
#pragma once
#include <vector>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Node.h"

class BidDialog : public eng::Component {
  public:
    std::vector<eng::Button*> mBidValues;  // ascending; each tag is its value in decimal
    eng::Node* mDialog = nullptr;          // the panel

    // Opens the dialog with every value up to and including highestBid crossed out.
    void show(int highestBid);
    // Closes the dialog and clears every mark.
    void hide();
    bool isShowing() const { return mDialog && mDialog->activeSelf(); }

    static void setCrossed(eng::Button& value, bool crossed);
    static bool isCrossed(const eng::Button& value);
};
