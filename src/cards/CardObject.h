// Card objects are scene nodes; every card list in the game is a list of node references.
#pragma once
#include <vector>

#include "platform/Node.h"

using CardObject = eng::Node*;             // "no card" is nullptr
using CardList = std::vector<eng::Node*>;  // deck, hands, trick, won tricks
