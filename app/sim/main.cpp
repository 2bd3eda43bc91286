// twentynine-sim: plays whole matches headless on the virtual clock, the user's seat played
// by the autopilot through the scene, and writes the hand history and a summary line.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "OutputFile.h"
#include "ai/Level.h"
#include "cli/CommandLine.h"
#include "platform/Log.h"
#include "platform/TemporaryFolder.h"
#include "rules/TableRules.h"
#include "shell/SavedMatchFile.h"
#include "table/ResumeCheck.h"
#include "table/Simulation.h"
#include "table/Yardstick.h"

namespace {

// Reads the simulator's options and then does one of three jobs: measures an existing history,
// runs the resume test, or simulates matches with an optional history and a summary line.
// describe() binds the options either directly to SimOptions or to Given, whose contents main()
// converts after parsing. main() next refuses combinations that do not fit together and fills in
// the default length, and only then starts the chosen job. Failures are told on standard error and
// end in one of the shared exit statuses.
constexpr long kMaxCount = 100'000'000;

// Holds what cannot go straight into SimOptions: words still to be converted, paths and switches
// that main() itself acts on, and the seed, which counts only if it was typed.
struct Given {
    // Only "computer" is looked for after parsing; "random" leaves the user of SimOptions as it
    // was.
    std::string user = "random";
    std::string levels;
    std::string rules;
    std::string historyPath;
    std::string yardstickPath;
    std::uint64_t seed = 0;
    // Tells "--seed 0", a valid seed, from no --seed at all, as `seed` is 0 in both cases.
    CLI::Option* seedOption = nullptr;
    bool resumeTest = false;
    bool verbose = false;
};

void describe(eng::cli::CommandLine& line, SimOptions& o, Given& given) {
    using namespace eng::cli;
    CLI::App& app = line.app();
    app.footer(kExitStatusHelp);
    // Built from the constant so that the message and the checks of --hands and --matches cannot
    // disagree about the limit.
    const std::string count = "a whole number from 1 to " + std::to_string(kMaxCount);
    app.add_option("--hands", o.hands, "stop after N hands are scored")
        ->type_name("N")
        ->check(wholeNumberIn(1, kMaxCount, count));
    app.add_option("--matches", o.matches,
                   "stop after N matches are over (default: 1 when no\n"
                   "--hands)")
        ->type_name("N")
        ->check(wholeNumberIn(1, kMaxCount, count));
    given.seedOption =
        app.add_option("--seed", given.seed, "seed the shared random source (same seed, same run)")
            ->type_name("S")
            ->check(wholeNumberIn(0, UINT64_MAX, "a whole number from 0 to 2^64-1"));
    app.add_option("--frame-step", o.frameStep,
                   "fixed frames of this length, 0.001 to 1 (default:\nfast-forward)")
        ->type_name("SECONDS")
        ->check(decimalIn(0.001, 1, "a number of seconds from 0.001 to 1"));
    app.add_option("--user", given.user,
                   "how the user's seat decides: random or computer\n"
                   "(default: random)")
        ->type_name("WHO")
        ->check(oneOf({"random", "computer"}));
    app.add_option("--think", o.think,
                   "pause before each of the user's actions, 0 to 60\n"
                   "(default: 0.3)")
        ->type_name("SECONDS")
        ->check(decimalIn(0, 60, "a number of seconds from 0 to 60"));
    app.add_option("--levels", given.levels,
                   "computer levels of seats 0 and 2 (the computer user plays\n"
                   "seat 0 at A) and of seats 1 and 3: classic, good or strong\n"
                   "(default: classic,classic); prints the levels' summary line")
        ->type_name("A,B")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                const std::size_t comma = text.find(',');
                // The test for npos has to come first. Without a comma both substr calls would
                // return the whole text, since npos + 1 wraps to 0, and "good" alone would pass as
                // if it were "good,good".
                if (comma != std::string::npos && ai::levelFromName(text.substr(0, comma)) &&
                    ai::levelFromName(text.substr(comma + 1)))
                    return "";
                return "wants two of classic, good, strong separated by a comma, not \"" + text +
                       "\"";
            },
            ""));
    app.add_option("--rules", given.rules,
                   "the table rules of every match: original, common, or a list\n"
                   "of auction=open|pass-final, dealer=three-seats|in-turn,\n"
                   "pair=off|on, double=off|on, trump=automatic|on-request\n"
                   "(default: original)")
        ->type_name("RULES")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // Only the verdict is used here; main() parses the text again and relies on this
                // check when it dereferences the result.
                if (rules::parseTableRules(text)) return "";
                return "wants original, common or a list such as auction=pass-final,pair=on, "
                       "not \"" +
                       text + "\"";
            },
            ""));
    app.add_flag("--duplicate", o.duplicate,
                 "play each of the --hands deals twice, the second time with\n"
                 "the same deck and dealer and the two sides' levels swapped");
    // The range starts at 1, so a typed value always passes the `jobs > 0` tests by which main()
    // knows that --jobs was given.
    app.add_option("--jobs", o.jobs,
                   "play on N worker threads, 1 to 256: every hand (--hands),\n"
                   "match (--matches) or deal (--duplicate) on a fresh table\n"
                   "seeded from --seed and its index; the same bytes for any N")
        ->type_name("N")
        ->check(wholeNumberIn(1, 256, "a whole number from 1 to 256"));
    app.add_flag("--monkey", o.monkey, "add stray taps, drags, help and back presses");
    app.add_option("--history", given.historyPath,
                   "write one JSON line per hand (- for standard output)")
        ->type_name("FILE|-")
        ->check(notEmpty("a file name or -"));
    app.add_option("--yardstick", given.yardstickPath,
                   "play nothing: read a history FILE (- for standard input)\n"
                   "and print each side's double-dummy loss per card\n"
                   "decision and its bids that could be made")
        ->type_name("FILE|-")
        ->check(notEmpty("a file name or -"));
    app.add_flag("--trace", o.trace, "add the timed notifications and sounds to each line");
    app.add_flag("--resume-test", given.resumeTest,
                 "play the run twice; the second time save after every\n"
                 "trick and scored hand and take the match up on a fresh\n"
                 "table at random saves; fail unless both histories are the\n"
                 "same (with --hands, --matches, --seed, --user, --think,\n"
                 "--levels, --rules)");
    app.add_flag("--verbose", given.verbose,
                 "print every log line of the table on standard error, not\n"
                 "only what concerns you (a file that cannot be used)");
}

// The match is saved to a file of its own, as the desktop saves it, in a fresh folder.
int runResumeTest(const SimOptions& options) {
    std::string error;
    // Removed on the way out, whichever way that is; a killed run's is removed by the next.
    const std::optional<eng::TemporaryFolder> folder =
        eng::TemporaryFolder::make("twentynine-resume-", &error);
    if (!folder) {
        std::fprintf(stderr, "twentynine-sim: cannot make a folder for the saved match: %s\n",
                     error.c_str());
        return eng::cli::kRuntimeFailure;
    }
    // Lives inside the temporary folder and is declared after it, so it is destroyed before the
    // folder is removed.
    SavedMatchFile file(folder->path() / "saved-match.json");
    ResumeCheckResult result;
    try {
        // If this throws, `result` keeps its initial values and gets the exception's text as its
        // failure, so the summary line is still printed and the run still ends with a failure
        // status.
        result = runResumeCheck(options, file);
    } catch (const std::exception& e) {
        result.failure = e.what();
    }
    std::cout << resumeSummaryLine(result) << "\n";
    if (!result.failure.empty()) {
        std::cerr << "twentynine-sim: resume test failed: " << result.failure << "\n";
        return eng::cli::kRuntimeFailure;
    }
    return eng::cli::kSuccess;
}

int runYardstick(const std::string& path, int jobs) {
    // Stays unopened for "-", when standard input is read instead.
    std::ifstream file;
    if (path != "-") {
        file.open(path, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "twentynine-sim: cannot read the history %s: %s\n", path.c_str(),
                         std::strerror(errno));
            return eng::cli::kRuntimeFailure;
        }
    }
    std::string error;
    // Both streams are istreams, so the conditional picks one by reference and copies nothing.
    // Without --jobs the count is raised to at least one worker.
    const Yardstick y = measureHistory(path == "-" ? std::cin : file, std::max(jobs, 1), &error);
    // A filled `error` is the sign of failure; `y` is then not printed, so no partial figures
    // reach standard output.
    if (!error.empty()) {
        std::fprintf(stderr, "twentynine-sim: the history %s is not one the simulator wrote: %s\n",
                     path.c_str(), error.c_str());
        return eng::cli::kRuntimeFailure;
    }
    std::cout << "hands " << y.hands << "\n" << yardstickLines(y) << std::flush;
    return eng::cli::kSuccess;
}

// Returns the status as well as printing, so that main() can report lost output and leave in one
// statement.
int lost(const std::string& what, const std::string& why) {
    std::fprintf(stderr, "twentynine-sim: cannot write %s: %s\n", what.c_str(), why.c_str());
    return eng::cli::kRuntimeFailure;
}

}  // namespace

int main(int argc, char** argv) {
    SimOptions options;
    Given given;
    eng::cli::CommandLine line("twentynine-sim",
                               "Plays whole matches of Twenty-nine headless and checks the table.");
    describe(line, options, given);
    // The braces build the vector from the arguments after the program's name.
    const eng::cli::ParseOutcome outcome = line.parse({argv + 1, argv + argc});
    if (!outcome.run) return eng::cli::finish(outcome);
    if (given.user == "computer") options.user = Autopilot::User::Computer;
    // Copied only when typed; otherwise the seed in SimOptions keeps its default.
    if (given.seedOption->count() > 0) options.seed = given.seed;
    if (!given.levels.empty()) {
        // The same split at the first comma as in the validator, which has already accepted both
        // halves, so both levels can be dereferenced. "good,strong" puts good on seats 0 and 2 and
        // strong on seats 1 and 3.
        const std::size_t comma = given.levels.find(',');
        options.levels = {*ai::levelFromName(given.levels.substr(0, comma)),
                          *ai::levelFromName(given.levels.substr(comma + 1))};
    }
    if (!given.rules.empty()) options.rules = *rules::parseTableRules(given.rules);
    options.reportLevels = !given.levels.empty() || options.duplicate;
    // --hands and --matches accept no value below 1, so 0 here means that the option was not
    // given.
    if (options.duplicate && (options.hands == 0 || options.matches != 0))
        return eng::cli::finish(
            line.usageError("--duplicate needs --hands N (the number of deals) and no --matches"));
    // The work is shared out by one kind of unit, so "--jobs 4 --hands 100 --matches 2" is
    // refused, while either count alone goes through.
    if (options.jobs > 0 && options.hands > 0 && options.matches > 0)
        return eng::cli::finish(line.usageError("--jobs counts --hands or --matches, not both"));
    if (given.resumeTest && options.jobs > 0)
        return eng::cli::finish(
            line.usageError("--resume-test plays on one table, without --jobs"));
    if (given.resumeTest &&
        (options.duplicate || options.monkey || options.trace || !given.historyPath.empty()))
        return eng::cli::finish(line.usageError(
            "--resume-test plays no duplicate deals, no stray input and writes no history"));
    // Gives the run an end when neither count was typed. "--hands 50" alone leaves matches at 0,
    // so that no match limit is added to it.
    if (options.hands == 0 && options.matches == 0) options.matches = 1;

    eng::Log::setVerbose(given.verbose);
    // Comes before the resume test and before the history is opened: with --yardstick nothing is
    // played and no output file is created or emptied.
    if (!given.yardstickPath.empty()) return runYardstick(given.yardstickPath, options.jobs);
    if (given.resumeTest) return runResumeTest(options);
    OutputFile history;
    const bool toFile = !given.historyPath.empty();
    // Opened before the first hand is played, so a path that cannot be written ends the run at
    // once and not after a long simulation.
    if (toFile && !history.open(given.historyPath))
        return lost("the history to " + history.name(), history.error());

    const SimResult result = runSimulation(options, toFile ? &history.stream() : nullptr);
    // Flushes the last buffered lines and reports the first write error of the whole run. A full
    // disk therefore ends in status 1 before a summary could suggest that all went well.
    if (toFile && !history.close())
        return lost("the history to " + history.name(), history.error());

    // With the history on standard output the summary moves to standard error, so that a reader of
    // the JSON lines does not meet a line of another kind.
    std::ostream& summary = given.historyPath == "-" ? std::cerr : std::cout;
    summary << summaryLine(result) << "\n";
    if (options.reportLevels) summary << levelsLine(options, result) << "\n";
    // The flush has to come before the test below: text still in the buffer would otherwise fail
    // only at exit, after the status was chosen.
    summary << std::flush;
    if (!summary) return lost("the summary line", std::strerror(errno));
    // Tested last, so the history and the summary of a run with a failed check are already written
    // and can be used to look into it.
    if (!result.failure.empty()) {
        std::cerr << "twentynine-sim: check failed in " << result.failure << "\n";
        return eng::cli::kRuntimeFailure;
    }
    return eng::cli::kSuccess;
}
