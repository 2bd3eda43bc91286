// The saved match on the desktop: a versioned JSON file of its own beside the preference file,
// written atomically after every completed trick and scored hand, removed when the match is
// over. A file of another format or version, or a corrupt one, is moved aside with one log
// line and offers nothing to resume; anything else at its path is left alone (KeptFile).
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "shell/KeptFile.h"
#include "table/SavedMatch.h"

namespace eng {
class World;
}

// {"format": "twentynine-saved-match", "version": 1, "match": 1, "hands_scored": 2,
//  "score": [1, -1], "levels": ["classic", "good", "classic", "good"], "random": "...",
//  "hand": null or the hand so far as a hand history line has it, without points, score,
//  result and events}.
std::string encodeSavedMatch(const SavedMatch& match);

enum class SavedMatchProblem { None, OtherFormat, Corrupt };
struct DecodedMatch {
    std::optional<SavedMatch> match;
    SavedMatchProblem problem = SavedMatchProblem::None;
    std::string reason;  // what is wrong, for the log line
};
DecodedMatch decodeSavedMatch(const std::string& text);

class SavedMatchFile : public MatchStore {
  public:
    static constexpr int kVersion = 1;
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    // "saved-match.json" in the folder of the preference file.
    static std::filesystem::path besidePreferences(const std::filesystem::path& preferenceFile);

    explicit SavedMatchFile(std::filesystem::path path);

    void save(const SavedMatch& match) override;
    void remove() override;
    // Reads the file; one that cannot be used is moved aside (one log line) and gives nothing.
    std::optional<SavedMatch> load() override;

    // Loads the saved match and hands it to the next table that `world` builds (false when
    // there is none).
    bool handToNextTable(eng::World& world);

    const std::filesystem::path& path() const { return mPath; }
    const std::filesystem::path& movedAsidePath() const { return mMovedAsidePath; }

  private:
    std::filesystem::path mPath;
    std::filesystem::path mMovedAsidePath;
    KeptFile mFile;
    std::optional<SavedMatch> mForNextTable;
};
