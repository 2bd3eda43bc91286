// Somewhere else to think about a computer seat's card, as a service of the world (a browser's
// worker). Without one the table thinks on a thread of its own or when the card is due.
#pragma once
#include <cstdint>
#include <future>

#include "ai/Level.h"
#include "ai/SeatView.h"

class CardThinker {
  public:
    virtual ~CardThinker() = default;
    // The card `level` chooses from `view` with chance seeded by `seed`, once it is known.
    // The table does not wait for it: a card not known when it is due is played a frame
    // later, so the future may be fulfilled from the frame loop itself.
    virtual std::future<rules::Card> think(ai::Level level, ai::SeatView view,
                                           std::uint64_t seed) = 0;
};
