// Test helper: every save a short fixed-seed run of tables makes, as the table makes them.
#pragma once
#include <vector>

#include "platform/Log.h"
#include "table/ResumeCheck.h"
#include "table/SavedMatch.h"

inline std::vector<SavedMatch> savesOfARun(const SimOptions& options) {
    struct RecordingStore : MatchStore {
        void save(const SavedMatch& m) override { saves.push_back(m); }
        void remove() override {}
        std::optional<SavedMatch> load() override {
            return saves.empty() ? std::nullopt : std::optional(saves.back());
        }
        std::vector<SavedMatch> saves;
    };
    eng::Log::setQuiet(true);
    RecordingStore store;
    runResumeCheck(options, store, 1000000);  // so rarely a fresh table that it is one run
    eng::Log::setQuiet(false);
    return store.saves;
}

inline const std::vector<SavedMatch>& realSaves() {
    static const std::vector<SavedMatch> saves = [] {
        SimOptions o;
        o.hands = 12;
        o.seed = 5;
        return savesOfARun(o);
    }();
    return saves;
}

// The same under the common rules, long enough for doubles and a Pair.
inline const std::vector<SavedMatch>& realSavesUnderCommonRules() {
    static const std::vector<SavedMatch> saves = [] {
        SimOptions o;
        o.hands = 60;
        o.seed = 5;
        o.user = Autopilot::User::Computer;
        o.levels = {ai::Level::Good, ai::Level::Good};
        o.rules = rules::TableRules::common();
        return savesOfARun(o);
    }();
    return saves;
}
