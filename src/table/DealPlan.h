// Deals laid out in advance, as a service of the world: while it has deals left, each new
// hand is played with the next deck order and dealer instead of the shuffled ones (the
// simulator's duplicate runs play every deal twice this way).
#pragma once
#include <cstddef>
#include <vector>

#include "rules/Deal.h"

struct PlannedDeal {
    rules::Deck deck{};  // the deck list, its first entry first
    int dealer = 0;      // 0, 1 or 2
};

struct DealPlan {
    std::vector<PlannedDeal> deals;
    std::size_t next = 0;
};
