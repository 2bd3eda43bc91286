// The card table scene ("GameScene"), built in code: anchors, deck, dialogs, labels, hand
// area, UI root and drag layer, all wired to the table controller.
#pragma once
#include "platform/World.h"

// Registers the builder of "GameScene" with the world.
void registerGameScene(eng::World& world);
// Builds the scene's nodes into the world now (the registered builder calls this).
void buildGameScene(eng::World& world);
