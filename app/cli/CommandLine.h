// What both programs' command lines share: the exit statuses, --help and --version (alone),
// every option at most once, no value on a flag, and numbers checked strictly against their
// range.
#pragma once
#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace eng::cli {

// The exit statuses of both programs.
enum ExitStatus : int {
    kSuccess = 0,
    kRuntimeFailure = 1,  // a file that cannot be written, no display, a failed check
    kUsageError = 2,      // an unknown or repeated option, a stray argument or value, a bad value
};

// The help's last lines in both programs.
extern const char* const kExitStatusHelp;

struct ParseOutcome {
    bool run = false;     // the options are read: the program goes on
    int exitStatus = 0;   // else it exits with this status...
    std::string error;    // ...after this usage error, one line without the program's name
    std::string text;     // ...and this: the help or the version
    std::string program;  // the program's name, for the error line
};

// For an outcome that does not run: prints the error (with the help after it) to stderr, else
// the help or version to stdout, and returns the exit status.
int finish(const ParseOutcome& outcome);

// A program's command line: -h/--help and --version ("<program> <version>") come with it.
// Options are added to app(); parse() then makes every option one that may be given once.
class CommandLine {
  public:
    CommandLine(const std::string& program, const std::string& description);

    CLI::App& app() { return mApp; }
    ParseOutcome parse(const std::vector<std::string>& args);
    // A usage error found after parsing, when options are read together.
    ParseOutcome usageError(const std::string& message);

  private:
    std::string mProgram;
    CLI::App mApp;
};

// A decimal number (no hex, no "inf" or "nan") from `min` to `max`; `what` says what is
// wanted in the error: "a number of seconds from 0 to 60".
CLI::Validator decimalIn(double min, double max, const std::string& what);
// A whole decimal number from `min` to `max`.
CLI::Validator wholeNumberIn(std::uint64_t min, std::uint64_t max, const std::string& what);
// Text that is not empty (a file name).
CLI::Validator notEmpty(const std::string& what);
// One of the given words.
CLI::Validator oneOf(const std::vector<std::string>& words);

}  // namespace eng::cli
