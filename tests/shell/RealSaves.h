// Test helper: every save a short fixed-seed run of tables makes, as the table makes them.
#pragma once
#include <vector>

#include "platform/Log.h"
#include "table/ResumeCheck.h"
#include "table/SavedMatch.h"

inline const std::vector<SavedMatch>& realSaves() {
    struct RecordingStore : MatchStore {
        void save(const SavedMatch& m) override { saves.push_back(m); }
        void remove() override {}
        std::optional<SavedMatch> load() override {
            return saves.empty() ? std::nullopt : std::optional(saves.back());
        }
        std::vector<SavedMatch> saves;
    };
    static const std::vector<SavedMatch> saves = [] {
        eng::Log::setQuiet(true);
        SimOptions o;
        o.hands = 12;
        o.seed = 5;
        RecordingStore store;
        runResumeCheck(o, store, 1000000);  // so rarely a fresh table that it is one run
        eng::Log::setQuiet(false);
        return store.saves;
    }();
    return saves;
}
