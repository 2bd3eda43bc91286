// Test helper: gives window tests an X display (starts a private Xvfb when none is set).
#pragma once
#include <memory>
#include <string>

#include "platform/sdl/DesktopApp.h"

// True when a display is available; falls back to SDL's offscreen driver without Xvfb.
bool ensureTestDisplay();
// Runs a shell command with the test display; returns its exit status.
int runWithDisplay(const std::string& command);
// A window on the test display with SDL's software renderer, opened; nullptr if it failed.
std::unique_ptr<eng::sdl::DesktopApp> openTestWindow();
