// The card template node (root sprite, Card, collider and seven layers) and its deep copy.
#pragma once
#include "platform/Node.h"

// World units before the deck's 0.7: small enough that the cards played in the middle lie
// clear of the hands around them on a 16:9 table.
constexpr float kCardWidth = 0.49f, kCardHeight = 0.686f;

// Builds an inactive card template named "CardTemplate" under `parent`.
eng::Node& buildCardTemplate(eng::Node& parent);
// Copies a card template (its nodes, transforms, active flags and the widget, Card and
// collider components) under `parent`. The copy keeps the template's name and active flag.
eng::Node& cloneCardTemplate(eng::Node& templ, eng::Node& parent);
// Takes a card object out of play as destroying it would (it is switched off, its
// interaction parts removed, and the pending work, tweens and touches on it die), keeping
// its nodes and template parts for renewFromTemplate.
void retireCardObject(eng::Node& card);
// Makes a retired copy of `templ` equal to a new one from cloneCardTemplate, and moves it to
// the end of its parent's children as a new one would be. False when it is no retired copy of
// this template: it may then be changed in part and is fit only to be destroyed.
bool renewFromTemplate(const eng::Node& templ, eng::Node& card);
