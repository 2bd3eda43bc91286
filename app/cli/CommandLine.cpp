// What both programs' command lines share: the exit statuses, --help and --version, every
// option at most once, and numbers checked strictly against their range.
#include "cli/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace eng::cli {

// Wraps a CLI11 parser so that the result of reading a command line comes back as a ParseOutcome
// value, which finish() later prints and turns into the status for main to return. A program adds
// its options through app(), then calls parse(), which tightens them and reads the arguments, and
// may call usageError() for rules that involve several options. The functions at the end build
// validators that CLI11 runs on a value's text: an empty result accepts it, any other is the error
// message.
const char* const kExitStatusHelp =
    "Exit status: 0 success, 1 a runtime failure (a file that cannot be written, no display,\n"
    "a failed check), 2 a usage error (an unknown or repeated option, a stray argument or\n"
    "value, a bad value).\n";

namespace {

std::string notThis(const std::string& what, const std::string& text) {
    return "wants " + what + ", not \"" + text + "\"";
}

}  // namespace

CommandLine::CommandLine(const std::string& program, const std::string& description)
    : mProgram(program), mApp(description, program) {
    mApp.set_help_flag("-h,--help", "show this help and exit");
    mApp.set_version_flag("--version", program + " " + TWENTYNINE_VERSION,
                          "print the version and exit");
    mApp.get_formatter()->column_width(26);
}

// Call it after the last option is added: the loop below reaches just the options that exist by
// then. The two scans over `args` come before CLI11 sees them, so their messages win over the
// parser's own.
ParseOutcome CommandLine::parse(const std::vector<std::string>& args) {
    // "--speed 2 --speed 3" is a mistake to point out, not a choice to guess at.
    for (CLI::Option* option : mApp.get_options())
        option->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    // Nor is "--autoplay=yes": a flag is given or not, it takes no value.
    for (const std::string& arg : args) {
        const std::size_t equals = arg.find('=');
        if (arg.rfind("--", 0) != 0 || equals == std::string::npos) continue;
        const std::string name = arg.substr(0, equals);
        // A maximum of zero values marks a flag. "--speed=2" names an option that takes a value
        // and goes through; an unknown name gives null and is left for the parser to refuse.
        if (const CLI::Option* option = mApp.get_option_no_throw(name);
            option && option->get_expected_max() == 0)
            return usageError(name + " takes no value, not \"" + arg.substr(equals + 1) + "\"");
    }
    // --help and --version answer alone: "--version x" is a mistake too.
    for (const std::string& arg : args)
        if ((arg == "-h" || arg == "--help" || arg == "--version") && args.size() > 1)
            return usageError(arg + " is given alone");
    ParseOutcome outcome;
    outcome.program = mProgram;
    try {
        // CLI11 reads the arguments from the back.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        mApp.parse(reversed);
        outcome.run = true;
    } catch (const CLI::CallForHelp&) {
        // CLI11 throws help and version requests as kinds of ParseError, so they have to be caught
        // before it. Here run stays false and the status stays 0.
        outcome.text = mApp.help();
    } catch (const CLI::CallForVersion& version) {
        outcome.text = std::string(version.what()) + "\n";
    } catch (const CLI::ParseError& error) {
        return usageError(error.what());
    }
    return outcome;
}

ParseOutcome CommandLine::usageError(const std::string& message) {
    ParseOutcome outcome;
    outcome.program = mProgram;
    outcome.exitStatus = kUsageError;
    outcome.error = message;
    outcome.text = mApp.help();
    return outcome;
}

int finish(const ParseOutcome& outcome) {
    if (!outcome.error.empty())
        std::fprintf(stderr, "%s: %s\n\n%s", outcome.program.c_str(), outcome.error.c_str(),
                     outcome.text.c_str());
    else
        std::fputs(outcome.text.c_str(), stdout);
    return outcome.exitStatus;
}

CLI::Validator decimalIn(double min, double max, const std::string& what) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            double value = 0;
            const char* end = text.data() + text.size();
            auto [stop, ec] = std::from_chars(text.data(), end, value);
            // "1.5s" stops before the end and is refused. from_chars does read "inf" and "nan",
            // and a NaN compares false with both bounds, so without isfinite it would pass as in
            // range.
            if (ec != std::errc() || stop != end || !std::isfinite(value) || value < min ||
                value > max)
                return notThis(what, text);
            return "";
        },
        "");
}

CLI::Validator wholeNumberIn(std::uint64_t min, std::uint64_t max, const std::string& what) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            std::uint64_t value = 0;
            const char* end = text.data() + text.size();
            auto [stop, ec] = std::from_chars(text.data(), end, value);
            // Reading into an unsigned type refuses "-1" at the minus sign, and a number beyond 64
            // bits sets `ec` instead of wrapping round.
            if (ec != std::errc() || stop != end || value < min || value > max)
                return notThis(what, text);
            return "";
        },
        "");
}

CLI::Validator notEmpty(const std::string& what) {
    return CLI::Validator(
        [=](std::string& text) -> std::string { return text.empty() ? "wants " + what : ""; }, "");
}

CLI::Validator oneOf(const std::vector<std::string>& words) {
    std::string list;
    // Joins the words into a phrase: auto, software, accelerated become "auto, software or
    // accelerated", and two words get just " or " between them.
    for (std::size_t i = 0; i < words.size(); ++i)
        list += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            for (const std::string& word : words)
                if (text == word) return "";
            return notThis(list, text);
        },
        "");
}

}  // namespace eng::cli
