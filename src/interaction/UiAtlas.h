// The user-interface atlas: every UI sprite name the scenes use (drawn by the front end).
#pragma once
#include "platform/Widgets.h"

const eng::Atlas& uiAtlas();
