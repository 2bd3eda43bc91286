// The desktop's preference store: the values kept in one JSON file per user, saved atomically.
#include "shell/JsonFilePreferenceStore.h"

#include <system_error>

#include "platform/Log.h"
#include "platform/UserFolders.h"
#include "shell/MoveAside.h"
#include "shell/PreferenceFileFormat.h"

namespace fs = std::filesystem;

// Loads the preferences from one file when the store is built and writes them all back on save().
// load() sorts what it finds into a LoadOutcome; text that does not decode goes to moveAside(),
// which empties the store and renames the file. mFile decides whether the disk may still be
// written, and save() asks it each time, so a store without a usable file goes on working in
// memory.
std::optional<fs::path> defaultPreferencePath() {
    const auto folder = eng::userConfigFolder();
    if (!folder) return std::nullopt;
    return *folder / "twentynine" / "preferences.json";
}

// mFile is built from the member mPath, since the argument has been moved from by then; mPath must
// stay declared before mFile.
JsonFilePreferenceStore::JsonFilePreferenceStore(fs::path file)
    : mPath(std::move(file)), mFile(mPath, "preferences", kMaxFileBytes) {
    if (mPath.empty()) {
        eng::Log::error("preferences: no place for the preference file; settings are not kept",
                        eng::LogAudience::User);
        return;
    }
    load();
}

void JsonFilePreferenceStore::load() {
    const eng::ReadResult read = mFile.read();
    if (read.status == eng::ReadStatus::Missing) {
        mLoadOutcome = LoadOutcome::NoFile;
        return;
    }
    // KeptFile::read() has already turned writing off in this case, so no stopWriting() is needed
    // here.
    if (read.status == eng::ReadStatus::Unreadable) {
        // Not ours to replace: a device, a FIFO, a folder, someone else's large file.
        mLoadOutcome = LoadOutcome::Unusable;
        eng::Log::error("preferences: cannot use " + mPath.string() + " (" + read.error +
                            "); it is left as it is and settings are kept for this run only",
                        eng::LogAudience::User);
        return;
    }
    std::string error;
    auto values = decodePreferences(read.content, &error);
    if (!values) {
        moveAside(mPath.string() + " is corrupt (" + error + ")");
        return;
    }
    mValues = std::move(*values);
    changed();
    mLoadOutcome = LoadOutcome::Loaded;
}

void JsonFilePreferenceStore::moveAside(const std::string& reason) {
    std::string error;
    // The leading :: reaches the free function; without it the name would find this member.
    const std::optional<fs::path> aside = ::moveAside(mPath, "corrupt", &error);
    mValues.clear();
    changed();
    if (!aside) {
        mLoadOutcome = LoadOutcome::Unusable;
        // Without this the next save would replace the corrupt file that the user is told is left
        // as it is.
        mFile.stopWriting();
        eng::Log::error("preferences: " + reason + "; it could not be moved aside (" + error +
                            "); it is left as it is and first-launch settings are "
                            "kept for this run only",
                        eng::LogAudience::User);
        return;
    }
    mLoadOutcome = LoadOutcome::MovedAside;
    mMovedAsidePath = *aside;
    eng::Log::error("preferences: " + reason + "; kept as " + aside->string() +
                        "; starting with first-launch settings",
                    eng::LogAudience::User);
}

void JsonFilePreferenceStore::save() {
    MemoryPreferenceStore::save();
    if (mPath.empty() || !mFile.writable()) return;
    std::string warning;
    const std::string text = encodePreferences(mValues, &warning);
    // A warning does not hold back the save: the text lacks only what could not be encoded.
    if (!warning.empty()) eng::Log::error("preferences: " + warning, eng::LogAudience::User);
    mFile.write(text);
}
