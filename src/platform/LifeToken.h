// Life tokens: the shared cell whose weak copies tell delayed calls, tweens, touches and
// other holders whether the node they were aimed at still lives the same life.
#pragma once
#include <memory>

namespace eng {

// A new token. The cells of ended lives are kept for the next ones on the same thread:
// renewing a deck ends and starts hundreds of lives a hand, more than the heap does cheaply.
std::shared_ptr<char> newLifeToken();

}  // namespace eng
