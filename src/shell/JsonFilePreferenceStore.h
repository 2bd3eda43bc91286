// The desktop's preference store: the values kept in one JSON file per user, saved atomically.
#pragma once
#include <filesystem>
#include <optional>

#include "platform/PreferenceStore.h"
#include "shell/KeptFile.h"

// $XDG_CONFIG_HOME/twentynine/preferences.json, else ~/.config/twentynine/preferences.json;
// nothing when neither the variable nor a home folder is known.
std::optional<std::filesystem::path> defaultPreferencePath();

class JsonFilePreferenceStore : public eng::MemoryPreferenceStore {
  public:
    enum class LoadOutcome {
        Loaded,      // the file was read
        NoFile,      // no file yet: a first launch
        MovedAside,  // the file was corrupt and now lies at movedAsidePath()
        Unusable,    // not a regular file, too large, unreadable, or corrupt and not movable:
                     // left as it is, and nothing is saved over it
    };

    // Reads `file` at once. A corrupt file is moved aside (kept), an error line is logged and
    // the store starts empty, as on a first launch. Anything at `file` that cannot be read as a
    // preference file of at most kMaxFileBytes is left untouched: one error line, and the values
    // are kept in memory only for the life of the store. An empty path keeps the values in
    // memory only.
    explicit JsonFilePreferenceStore(std::filesystem::path file);

    // Writes every value to the file (atomically), unless the file was Unusable. A failure is
    // logged, never thrown.
    void save() override;

    const std::filesystem::path& path() const { return mPath; }
    LoadOutcome loadOutcome() const { return mLoadOutcome; }
    const std::filesystem::path& movedAsidePath() const { return mMovedAsidePath; }
    bool lastSaveSucceeded() const { return mFile.lastWriteSucceeded(); }

    // Preference files are tiny; anything larger is not ours.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

  private:
    void load();
    void moveAside(const std::string& reason);

    std::filesystem::path mPath;
    std::filesystem::path mMovedAsidePath;
    KeptFile mFile;
    LoadOutcome mLoadOutcome = LoadOutcome::NoFile;
};
