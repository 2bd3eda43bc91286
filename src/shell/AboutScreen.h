// The information screen's controller: the back key and the Back button return to the title.
#pragma once
#include "platform/Component.h"

class AboutScreen : public eng::Component {
  public:
    void update() override;
    void onBack();
};
