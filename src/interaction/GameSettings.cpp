// The player's choices on the settings screen (see GameSettings.h).
#include "interaction/GameSettings.h"

#include <algorithm>
#include <optional>

#include "platform/Log.h"

namespace settings {

namespace {
// A flag is on only when the stored integer is exactly 1, as every flag of the store.
bool flag(const eng::PreferenceStore& store, const char* key, bool absent) {
    // The `absent` default counts only while the key is missing. A stored 2 reads as off, even for
    // the sound, whose missing key reads as on.
    return store.getInt(key, absent ? 1 : 0) == 1;
}
void setFlag(eng::PreferenceStore& store, const char* key, bool on) {
    store.setInt(key, on ? 1 : 0);
    store.save();
}
}  // namespace

// The result multiplies a duration: 2 seconds become 3 on Slow, 1.2 on Fast and 0.6 on VeryFast.
// Normal leaves the switch and shares the final return, so a value outside the enumerators also
// gets 1.0.
double durationFactor(Speed speed) {
    switch (speed) {
        case Speed::Slow:
            return 1.5;
        case Speed::Fast:
            return 0.6;
        case Speed::VeryFast:
            return 0.3;
        case Speed::Normal:
            break;
    }
    return 1.0;
}

std::string speedName(Speed speed) {
    switch (speed) {
        case Speed::Slow:
            return "Slow";
        case Speed::Fast:
            return "Fast";
        case Speed::VeryFast:
            return "Very fast";
        case Speed::Normal:
            break;
    }
    return "Normal";
}

std::string levelTitle(ai::Level level) {
    switch (level) {
        case ai::Level::Good:
            return "Good";
        case ai::Level::Strong:
            return "Strong";
        case ai::Level::Classic:
            break;
    }
    return "Classic";
}

std::string levelTitle(const std::string& name) {
    const std::optional<ai::Level> level = ai::levelFromName(name);
    return level ? levelTitle(*level) : name;
}

// The two named sets are compared as a whole first; otherwise the common rules would come out as a
// list of options. `pair` and `doubling` are listed whenever they are on, the other three when
// they differ from the original. The order of the calls is the order in the title.
std::string rulesTitle(const rules::TableRules& rules) {
    using rules::TableRules;
    if (rules == TableRules::original()) return "Original";
    if (rules == TableRules::common()) return "Common";
    std::string title;
    // The separator goes in front of a name only once the title holds something: "Pass is final"
    // followed by "Pair" gives "Pass is final, Pair", and a lone "Pair" gets no comma.
    const auto add = [&title](bool differs, const char* name) {
        if (differs) title += (title.empty() ? "" : ", ") + std::string(name);
    };
    add(rules.auction != TableRules::original().auction, "Pass is final");
    add(rules.dealer != TableRules::original().dealer, "Deal in turn");
    add(rules.pair, "Pair");
    add(rules.doubling, "Double");
    add(rules.trumpShown != TableRules::original().trumpShown, "Trump on request");
    return title;
}

std::string rulesTitle(const std::string& name) {
    const std::optional<rules::TableRules> rules = rules::parseTableRules(name);
    return rules ? rulesTitle(*rules) : name;
}

Speed speed(const eng::PreferenceStore& store) {
    const std::int32_t v = store.getInt(kSpeedKey, std::int32_t(Speed::Normal));
    // A hand-edited value out of range plays at the normal pace.
    if (v < 0 || v >= std::int32_t(kSpeeds.size())) return Speed::Normal;
    // The stored integer is the enumerator's position, so reordering `Speed` would change the
    // meaning of saved settings.
    return Speed(v);
}
void setSpeed(eng::PreferenceStore& store, Speed speed) {
    store.setInt(kSpeedKey, std::int32_t(speed));
    store.save();
}

bool soundOn(const eng::PreferenceStore& store) {
    return flag(store, kSoundKey, true);
}
void setSoundOn(eng::PreferenceStore& store, bool on) {
    setFlag(store, kSoundKey, on);
}

float volume(const eng::PreferenceStore& store) {
    // Clamped on reading as well as on writing, since the stored number may come from elsewhere:
    // 1.7 reads as 1.
    return std::clamp(store.getFloat(kVolumeKey, 1.0f), 0.0f, 1.0f);
}
void setVolume(eng::PreferenceStore& store, float volume) {
    store.setFloat(kVolumeKey, std::clamp(volume, 0.0f, 1.0f));
    store.save();
}

bool tapToPlay(const eng::PreferenceStore& store) {
    return flag(store, kTapToPlayKey, false);
}
void setTapToPlay(eng::PreferenceStore& store, bool on) {
    setFlag(store, kTapToPlayKey, on);
}

bool keepLastTrick(const eng::PreferenceStore& store) {
    return flag(store, kKeepLastTrickKey, false);
}
void setKeepLastTrick(eng::PreferenceStore& store, bool on) {
    setFlag(store, kKeepLastTrickKey, on);
}

bool sortByRank(const eng::PreferenceStore& store) {
    return flag(store, kSortByRankKey, false);
}
void setSortByRank(eng::PreferenceStore& store, bool on) {
    setFlag(store, kSortByRankKey, on);
}

ai::Level computerLevel(const eng::PreferenceStore& store) {
    // A hand-edited name that is no level plays the classic level.
    return ai::levelFromName(store.getString(kLevelKey, "classic")).value_or(ai::Level::Classic);
}
void setComputerLevel(eng::PreferenceStore& store, ai::Level level) {
    // Stores the level's name and not its title, because `computerLevel` reads the text back
    // through `levelFromName`.
    store.setString(kLevelKey, std::string(ai::levelName(level)));
    store.save();
}

rules::TableRules tableRules(const eng::PreferenceStore& store) {
    // A missing key takes the same path through the parser as a stored "original".
    const std::string text = store.getString(kTableRulesKey, "original");
    if (const std::optional<rules::TableRules> read = rules::parseTableRules(text)) return *read;
    // Read at every new match and on the settings screen: one line for each value, not each read.
    static std::string reported;
    // Only the latest reported text is remembered: the same unreadable value read ten times logs
    // once, and a different one logs again.
    if (text != reported) {
        reported = text;
        eng::Log::error(std::string(kTableRulesKey) + ": " + eng::quoteForLog(text) +
                            " names no table rules; playing the original rules",
                        eng::LogAudience::User);
    }
    // The unreadable text stays in the store, so `hasTableRulesChoice` still answers true for it.
    return rules::TableRules::original();
}
void setTableRules(eng::PreferenceStore& store, const rules::TableRules& rules) {
    store.setString(kTableRulesKey, rules::describe(rules));
    store.save();
}
// Asks only whether the key exists, not whether its text can be read.
bool hasTableRulesChoice(const eng::PreferenceStore& store) {
    return store.hasKey(kTableRulesKey);
}

}  // namespace settings
