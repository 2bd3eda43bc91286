// A window is tall by the same measure as for the table.
#include "shell/ShellShape.h"

#include "interaction/TallWindow.h"
#include "platform/World.h"

ShellShape pickShellShape(eng::World& world) {
    ShellShape shape;
    if (world.screen().windowAspect() >= tall_window::kAspect) return shape;
    world.setView({tall_window::kViewHeight, tall_window::kNarrowestAspect});
    shape.tall = true;
    shape.uiHeight = 720 * tall_window::kViewHeight / 2;
    shape.uiWidth = shape.uiHeight * tall_window::kNarrowestAspect;
    return shape;
}
