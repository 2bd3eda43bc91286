// Appending with the standard library: Windows has no FIFOs or devices in the file system
// that an open could block on, only folders and files (see AppendFile.h).
#include "platform/AppendFile.h"

#include <cstdio>

#include "platform/WriteTarget.h"

namespace eng {

namespace {

std::FILE* fileOf(std::intptr_t handle) {
    return reinterpret_cast<std::FILE*>(handle);
}

}  // namespace

AppendFile::~AppendFile() {
    close();
}

AppendFile::Opened AppendFile::open(const std::filesystem::path& path, std::string* error) {
    close();
    if (const WriteTarget target = writeTarget(path); !target.usable) {
        if (error) *error = target.error;
        return Opened::NotRegular;
    }
    std::FILE* file = _wfopen(path.c_str(), L"a+b");
    if (!file) {
        if (error) *error = "cannot be opened";
        return Opened::Failed;
    }
    mHandle = reinterpret_cast<std::intptr_t>(file);
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    mSize = size > 0 ? std::uint64_t(size) : 0;
    mEndsALine = true;
    if (mSize > 0 && std::fseek(file, -1, SEEK_END) == 0) mEndsALine = std::fgetc(file) == '\n';
    return Opened::Yes;
}

bool AppendFile::isOpen() const {
    return mHandle != -1;
}

void AppendFile::close() {
    if (mHandle != -1) std::fclose(fileOf(mHandle));
    mHandle = -1;
}

bool AppendFile::append(const std::string& bytes, std::string* error) {
    std::FILE* file = fileOf(mHandle);
    std::fseek(file, 0, SEEK_END);  // a read may have moved the position; "a" writes at the end
    const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
    const bool ok = written == bytes.size() && std::fflush(file) == 0;
    mSize += written;
    if (written > 0) mEndsALine = ok ? bytes.back() == '\n' : false;
    if (!ok && error) *error = "write error";
    return ok;
}

}  // namespace eng
