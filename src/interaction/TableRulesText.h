// The rule each table option stands for, in the words the help and the README use: one
// sentence or two per option, for the value in force.
#pragma once
#include <array>
#include <string>

#include "rules/TableRules.h"

namespace settings {

// The five options in the rules page's order: auction, dealer, Pair, double, trump shown.
std::array<std::string, 5> ruleTexts(const rules::TableRules& rules);

}  // namespace settings
