// One card played into the current trick, with the seat that played it.
#pragma once
#include <cstdint>

#include "platform/Node.h"

struct PlayerToCard {
    PlayerToCard(std::int32_t id, eng::Node* card) : mID(id), mCard(card) {}
    std::int32_t mID;
    eng::Node* mCard;
};
