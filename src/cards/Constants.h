// Fixed configuration of the game: card points, suit pictures, seat ids (and later keys).
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "cards/Card.h"

struct Constants {
    Constants() = delete;

    // Card points per strength: 7 per suit, 28 in the pack.
    static const std::map<Card::RANK_29, std::int32_t> CARD_RANK_TO_VALUE_MAP;
    // Picture name of each suit ("suits/" + name).
    static const std::map<Card::SUIT, std::string> SUIT_TO_SPRITE_MAP;

    static constexpr std::int32_t PLAYER_USER = 0;
    static constexpr std::int32_t PLAYER_2 = 1;
    static constexpr std::int32_t PLAYER_3 = 2;
    static constexpr std::int32_t PLAYER_4 = 3;

    // Preference keys that the title screen writes directly.
    static inline const std::string PREF_KEY_IS_RESUME_GAME = "resume";
    static inline const std::string PREF_KEY_IS_APP_RATED = "isAppRated";
    // The app's store page: "market://details?id=" and the package identifier, a build
    // setting of the shell (defined in shell/RateUsUrl.cpp).
    static const std::string RATE_US_URL;
};
