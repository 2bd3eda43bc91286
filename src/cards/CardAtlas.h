// The card atlas: every sprite name the card layers draw, face up and face down.
#pragma once
#include "platform/Widgets.h"

const eng::Atlas& cardAtlas();
