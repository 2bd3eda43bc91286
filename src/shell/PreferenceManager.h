// Typed access to the user's settings, and the preparation of the store on the first launch.
#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"

// Holds no state: every property reads the store, every write stores and saves at once.
class PreferenceManager : public eng::Component {
  public:
    static constexpr const char* KEY_FIRST_LAUNCH_MARKER = "0";
    static constexpr const char* KEY_COINS = "coins";
    static constexpr const char* KEY_IS_SOUND_ENABLED = "isSoundEnabled";
    static constexpr const char* KEY_AUDIO_VOLUME = "audioVolume";
    static constexpr const char* KEY_SFX_VOLUME = "sfxVolume";
    static constexpr const char* KEY_BG_THEME = "bgTheme";
    static constexpr const char* KEY_GAME_TYPE = "gameType";
    static constexpr const char* KEY_PLAYER_NAME = "playerName";
    static constexpr const char* KEY_SHOW_TUTORIAL = "showTutorial";
    static constexpr const char* KEY_ADS_ENABLED = "adsEnabled";

    // The set-up runs when the component's node is created.
    void awake() override;

    // Prepares an empty (or foreign) store once: without the marker key "0" the store is wiped
    // and filled with the first-launch values, all in one save. With the marker, only the
    // first-launch keys that are missing are written (a first launch that was cut short); a
    // complete store is not touched.
    void SetupGamePreferenceOnFirstLaunch();

    static bool isSoundEnabled();
    static void setIsSoundEnabled(bool value);
    static std::int32_t gameType();
    static void setGameType(std::int32_t value);
    static std::int32_t bgTheme();
    static void setBgTheme(std::int32_t value);
    static bool showTutorial();
    static void setShowTutorial(bool value);
    static bool adsEnabled();
    static void setAdsEnabled(bool value);
    static float sfxVolume();
    static void setSfxVolume(float value);
    static float audioVolume();
    static void setAudioVolume(float value);
    // Kept as decimal text so that the full 64-bit range survives the store.
    static std::int64_t coins();
    static void setCoins(std::int64_t value);
    static std::string playerName();
    static void setPlayerName(const std::string& value);
};
