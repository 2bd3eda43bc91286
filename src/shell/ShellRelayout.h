// Lays a shell screen (title, about, statistics) out for the window's shape when it is built,
// and again whenever the window turns to another shape while the screen is up.
#pragma once
#include <functional>

#include "platform/Component.h"
#include "shell/ShellShape.h"

namespace eng {
class Node;
}

class ShellRelayout : public eng::Component {
  public:
    using Place = std::function<void(const ShellShape&)>;
    // Sets the view and the height of the screen's interface root `ui` for the window's shape
    // now, and has `place` put the screen's pieces for it; again after every change of shape.
    void follow(eng::Node& ui, Place place);
    void update() override;
    // Puts the pieces again for the same shape (the screen shows other pieces now).
    void relayout() { apply(); }

  private:
    void apply();
    eng::Node* mUi = nullptr;
    Place mPlace;
    ShellShape mShape;
};
