// Test helper: gives window tests an X display (starts a private Xvfb when none is set).
#pragma once
#include <string>

// True when a display is available; falls back to SDL's offscreen driver without Xvfb.
bool ensureTestDisplay();
// Runs a shell command with the test display; returns its exit status.
int runWithDisplay(const std::string& command);
