// The card template node (root sprite, Card, collider and seven layers) and its deep copy.
#pragma once
#include "platform/Node.h"

constexpr float kCardWidth = 0.60f, kCardHeight = 0.84f;  // world units before the deck's 0.7

// Builds an inactive card template named "CardTemplate" under `parent`.
eng::Node& buildCardTemplate(eng::Node& parent);
// Copies a card template (its nodes, transforms, active flags and the widget, Card and
// collider components) under `parent`. The copy keeps the template's name and active flag.
eng::Node& cloneCardTemplate(eng::Node& templ, eng::Node& parent);
