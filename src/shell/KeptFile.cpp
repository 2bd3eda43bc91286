// A file of the game's own, read once and replaced whole (see KeptFile.h).
#include "shell/KeptFile.h"

#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/WriteTarget.h"

eng::ReadResult KeptFile::read() {
    // Through a link the writes, and what an interrupted one leaves, are beside the file.
    const eng::WriteTarget target = eng::writeTarget(mPath);
    removeLeftoverTemporaries(target.usable ? target.path : mPath);
    eng::ReadResult read = eng::readRegularFile(mPath, mMaxBytes);
    if (read.status == eng::ReadStatus::Unreadable) mWritable = false;
    return read;
}

std::optional<std::filesystem::path> KeptFile::target() {
    if (!mWritable) return std::nullopt;
    // Something may have been put there since the file was read, or before it was ever made.
    const eng::WriteTarget target = eng::writeTarget(mPath);
    std::string refusal = target.error;
    std::error_code ec;
    if (const auto size = std::filesystem::file_size(target.path, ec);
        target.usable && !ec && size > mMaxBytes)
        refusal = "larger than " + std::to_string(mMaxBytes) + " bytes";
    if (refusal.empty()) return target.path;
    mWritable = false;
    eng::Log::error(mOwner + ": cannot use " + mPath.string() + " (" + refusal +
                        "); it is left as it is and nothing is written to it this run",
                    eng::LogAudience::User);
    return std::nullopt;
}

bool KeptFile::write(const std::string& content) {
    const std::optional<std::filesystem::path> file = target();
    if (!file) return false;
    std::string error;
    const bool ok = writeFileAtomically(*file, content, &error);
    // One line when saving starts failing and one when it works again, not one per save.
    if (!ok && mLastWriteSucceeded)
        eng::Log::error(mOwner + ": cannot save " + mPath.string() + ": " + error,
                        eng::LogAudience::User);
    if (ok && !mLastWriteSucceeded)
        eng::Log::info(mOwner + ": saved " + mPath.string() + " again", eng::LogAudience::User);
    mLastWriteSucceeded = ok;
    return ok;
}

void KeptFile::remove() {
    if (!target()) return;
    // A link goes, as with rm: the file it led to is the user's.
    std::error_code ec;
    std::filesystem::remove(mPath, ec);
    if (ec)
        eng::Log::error(mOwner + ": cannot remove " + mPath.string() + ": " + ec.message(),
                        eng::LogAudience::User);
}
