// A card decision asked of another place (a browser's worker): the level, the seed of its
// chance and the seat's view, as bytes that cross over and back unchanged.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ai/Level.h"
#include "ai/SeatView.h"

namespace ai {

struct ThinkRequest {
    Level level = Level::Classic;
    std::uint64_t seed = 0;
    SeatView view;
    friend bool operator==(const ThinkRequest&, const ThinkRequest&) = default;
};

std::string encodeThinkRequest(const ThinkRequest& request);
// Nothing when the bytes are not a whole request of this program's (cut short, too long, a
// card, seat or suit out of range).
std::optional<ThinkRequest> decodeThinkRequest(std::string_view bytes);

// The answer: the card's index as one byte.
std::string encodeThinkAnswer(rules::Card card);
std::optional<rules::Card> decodeThinkAnswer(std::string_view bytes);

}  // namespace ai
