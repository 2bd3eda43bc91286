/*
 * Sends each log line to one shared sink or, with none set, to stderr, and escapes outside text
 * for such lines. Quiet is tested before the sink and verbose after it, so a sink also gets the
 * program lines that the terminal hides. A capture swaps itself in as the sink and puts the old
 * one back, so nested captures must end in reverse order.
 */
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {
Log::Sink gSink;
bool gQuiet = false;
bool gVerbose = false;

void emit(LogLevel level, LogAudience audience, const std::string& line) {
    if (level == LogLevel::Info && gQuiet) return;
    if (gSink) {
        gSink(level, line);
        return;
    }
    if (audience != LogAudience::User && !gVerbose) return;
    std::fprintf(stderr, "%s%s\n", level == LogLevel::Error ? "error: " : "", line.c_str());
}
}  // namespace

void Log::info(const std::string& line, LogAudience audience) {
    emit(LogLevel::Info, audience, line);
}
void Log::error(const std::string& line, LogAudience audience) {
    emit(LogLevel::Error, audience, line);
}
Log::Sink Log::setSink(Sink sink) {
    Sink old = std::move(gSink);
    gSink = std::move(sink);
    return old;
}
void Log::setQuiet(bool quiet) {
    gQuiet = quiet;
}
void Log::setVerbose(bool verbose) {
    gVerbose = verbose;
}

std::string quoteForLog(std::string_view text, std::size_t maxBytes) {
    static const char* digits = "0123456789abcdef";
    std::string out = "\"";
    // The limit counts bytes read, not written: with maxBytes 2, an a, a newline and a b give
    // "a\n"... with the newline escaped.
    for (std::size_t i = 0; i < text.size() && i < maxBytes; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c >= 0x7f) {
            out += "\\x";
            // High half first: byte 0xe9 becomes \xe9.
            out += digits[c >> 4];
            out += digits[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    if (text.size() > maxBytes) out += "...";
    return out;
}

LogCapture::LogCapture() {
    mPrevious = Log::setSink([this](LogLevel, const std::string& line) { mLines.push_back(line); });
}
LogCapture::~LogCapture() {
    Log::setSink(std::move(mPrevious));
}
bool LogCapture::contains(const std::string& line) const {
    return std::find(mLines.begin(), mLines.end(), line) != mLines.end();
}

}  // namespace eng
