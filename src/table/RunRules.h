// The table rules fixed for a whole run (the simulator's and the desktop's --rules), as a
// service of the world. Without it each new match takes the rules of the preferences.
#pragma once
#include "rules/TableRules.h"

struct RunRules {
    rules::TableRules rules;
};
