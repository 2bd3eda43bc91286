// Debug log with two levels, written to stderr unless a sink is installed (tests). Every line
// keeps its level; the terminal shows only the lines for the person running the program unless
// it is verbose.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Error };
// Whom a line concerns: whoever follows the program's working (the ads, the sounds, the table's
// steps), or the person running it (a file that cannot be used, the display, the fonts, a link
// that did not open).
enum class LogAudience { Program, User };

class Log {
  public:
    using Sink = std::function<void(LogLevel, const std::string&)>;
    static void info(const std::string& line, LogAudience audience = LogAudience::Program);
    static void error(const std::string& line, LogAudience audience = LogAudience::Program);
    // Replaces the sink, which receives every line; returns the previous one. An empty sink
    // restores stderr.
    static Sink setSink(Sink sink);
    // Drops information lines (errors still go to the sink).
    static void setQuiet(bool quiet);
    // On stderr: every line (true), or only those for the user (false, the default).
    static void setVerbose(bool verbose);
};

// Text from outside (a file) as a log line may carry it: in double quotes, with quotes,
// backslashes, control characters and non-ASCII bytes escaped (so it can never start a line
// of its own), and cut after `maxBytes` bytes of the text, the cut marked with "...".
std::string quoteForLog(std::string_view text, std::size_t maxBytes = 200);

// Collects log lines while it lives; restores the previous sink afterwards.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return mLines; }
    bool contains(const std::string& line) const;
    void clear() { mLines.clear(); }

  private:
    std::vector<std::string> mLines;
    Log::Sink mPrevious;
};

}  // namespace eng
