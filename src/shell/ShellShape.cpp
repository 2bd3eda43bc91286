#include "shell/ShellShape.h"

#include "interaction/TallWindow.h"
#include "platform/World.h"

ShellShape shellShapeFor(const eng::World& world) {
    ShellShape shape;
    const float aspect = world.screen().windowAspect();
    if (aspect < tall_window::kAspect) {
        shape.tall = true;
        shape.uiHeight = 720 * tall_window::kViewHeight / 2;
        shape.uiWidth = shape.uiHeight * tall_window::kNarrowestAspect;
        shape.narrowestAspect = tall_window::kNarrowestAspect;
    } else if (aspect < shape.narrowestAspect) {
        // As wide as the 16:9 screen, and as tall as the window then is.
        shape.uiHeight = shape.uiWidth / aspect;
        shape.lift = (shape.uiHeight - 720) / 2;
        shape.narrowestAspect = aspect;
    }
    return shape;
}

ShellShape pickShellShape(eng::World& world) {
    const ShellShape shape = shellShapeFor(world);
    world.setView({shape.viewHeight(), shape.narrowestAspect});
    return shape;
}
