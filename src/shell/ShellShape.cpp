/*
 * Turns the window's aspect into a screen's measures: shellShapeFor() only computes them, while
 * pickShellShape() also sets the world's view.
 */
#include "shell/ShellShape.h"

#include "interaction/TallWindow.h"
#include "platform/World.h"

ShellShape shellShapeFor(const eng::World& world) {
    const WindowShape window = windowShapeFor(world.screen().windowAspect());
    ShellShape shape;
    shape.tall = window.tall;
    shape.uiHeight = window.uiHeight;
    shape.narrowestAspect = window.narrowestAspect;
    // A wide shape keeps its width of 1280; a height of 960 gives a lift of (960 - 720) / 2 = 120.
    if (window.tall)
        shape.uiWidth = shape.uiHeight * window.narrowestAspect;
    else
        shape.lift = (shape.uiHeight - 720) / 2;
    return shape;
}

ShellShape pickShellShape(eng::World& world) {
    const ShellShape shape = shellShapeFor(world);
    world.setView({shape.viewHeight(), shape.narrowestAspect});
    return shape;
}
