// twentynine-sim: plays whole matches headless on the virtual clock, the user's seat played
// by the autopilot through the scene, and writes the hand history and a summary line.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "ai/Level.h"
#include "platform/Log.h"
#include "shell/SavedMatchFile.h"
#include "table/ResumeCheck.h"
#include "table/Simulation.h"

namespace {

constexpr const char* kUsage =
    "usage: twentynine-sim [options]\n"
    "  --hands N            stop after N hands are scored\n"
    "  --matches N          stop after N matches are over (default: 1 when no --hands)\n"
    "  --seed S             seed the shared random source (same seed, same run)\n"
    "  --frame-step SECONDS fixed frames of this length (default: fast-forward)\n"
    "  --user random|computer  how the user's seat decides (default: random)\n"
    "  --think SECONDS      pause before each of the user's actions (default: 0.3)\n"
    "  --levels A,B         computer levels of seats 0 and 2 (the computer user plays\n"
    "                       seat 0 at A) and of seats 1 and 3: classic, good or strong\n"
    "                       (default: classic,classic); prints the levels' summary line\n"
    "  --duplicate          play each of the --hands deals twice, the second time with the\n"
    "                       same deck and dealer and the two sides' levels swapped\n"
    "  --monkey             add stray taps, drags, help and back presses\n"
    "  --history FILE|-     write one JSON line per hand (- for standard output)\n"
    "  --trace              add the timed notifications and sounds to each line\n"
    "  --resume-test        play the run twice; the second time save after every trick and\n"
    "                       scored hand and take the match up on a fresh table at random\n"
    "                       saves; fail unless both histories are the same (uses --hands,\n"
    "                       --matches, --seed, --user, --think)\n"
    "  --help               show this text\n";

int fail(const std::string& message) {
    std::cerr << "twentynine-sim: " << message << "\n" << kUsage;
    return 2;
}

template <class T>
bool parseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parseSeconds(std::string_view text, double& out) {
    try {
        std::size_t used = 0;
        const std::string s(text);
        out = std::stod(s, &used);
        return used == s.size() && out >= 0;
    } catch (...) {
        return false;
    }
}

// The match is saved to a file of its own, as the desktop saves it, in a fresh folder.
int runResumeTest(const SimOptions& options) {
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "twentynine-resume-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        std::cerr << "twentynine-sim: cannot make a folder for the saved match: "
                  << std::strerror(errno) << "\n";
        return 1;
    }
    SavedMatchFile file(fs::path(folder) / "saved-match.json");
    const ResumeCheckResult result = runResumeCheck(options, file);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    std::cout << resumeSummaryLine(result) << "\n";
    if (!result.failure.empty()) {
        std::cerr << "twentynine-sim: resume test failed: " << result.failure << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    SimOptions options;
    std::string historyPath;
    bool resumeTest = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--hands") {
            if (!value(v) || !parseNumber(v, options.hands) || options.hands <= 0)
                return fail("--hands needs a positive whole number");
        } else if (arg == "--matches") {
            if (!value(v) || !parseNumber(v, options.matches) || options.matches <= 0)
                return fail("--matches needs a positive whole number");
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!value(v) || !parseNumber(v, seed)) return fail("--seed needs a whole number");
            options.seed = seed;
        } else if (arg == "--frame-step") {
            if (!value(v) || !parseSeconds(v, options.frameStep) || options.frameStep <= 0)
                return fail("--frame-step needs a positive number of seconds");
        } else if (arg == "--user") {
            if (!value(v)) return fail("--user needs random or computer");
            if (v == "random")
                options.user = Autopilot::User::Random;
            else if (v == "computer")
                options.user = Autopilot::User::Computer;
            else
                return fail("--user needs random or computer, not '" + std::string(v) + "'");
        } else if (arg == "--think") {
            if (!value(v) || !parseSeconds(v, options.think))
                return fail("--think needs a number of seconds (0 or more)");
        } else if (arg == "--levels") {
            if (!value(v)) return fail("--levels needs two levels, e.g. strong,classic");
            const std::size_t comma = v.find(',');
            const auto a = ai::levelFromName(v.substr(0, comma));
            const auto b = comma == std::string_view::npos ? std::nullopt
                                                           : ai::levelFromName(v.substr(comma + 1));
            if (!a || !b)
                return fail(
                    "--levels needs two of classic, good, strong separated by a comma, not '" +
                    std::string(v) + "'");
            options.levels = {*a, *b};
            options.reportLevels = true;
        } else if (arg == "--duplicate") {
            options.duplicate = true;
            options.reportLevels = true;
        } else if (arg == "--monkey") {
            options.monkey = true;
        } else if (arg == "--history") {
            if (!value(v) || v.empty()) return fail("--history needs a file name or -");
            historyPath = v;
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--resume-test") {
            resumeTest = true;
        } else {
            return fail("unknown option '" + std::string(arg) + "'");
        }
    }
    if (options.duplicate && (options.hands == 0 || options.matches != 0))
        return fail("--duplicate needs --hands N (the number of deals) and no --matches");
    if (options.hands == 0 && options.matches == 0) options.matches = 1;

    eng::Log::setQuiet(true);
    if (resumeTest) return runResumeTest(options);
    std::ofstream file;
    std::ostream* history = nullptr;
    if (historyPath == "-") {
        history = &std::cout;
    } else if (!historyPath.empty()) {
        file.open(historyPath, std::ios::binary | std::ios::trunc);
        if (!file) {
            std::cerr << "twentynine-sim: cannot write the history to " << historyPath << "\n";
            return 1;
        }
        history = &file;
    }

    const SimResult result = runSimulation(options, history);
    if (history) history->flush();
    std::ostream& summary = historyPath == "-" ? std::cerr : std::cout;
    summary << summaryLine(result) << "\n";
    if (options.reportLevels) summary << levelsLine(options, result) << "\n";
    if (!result.failure.empty()) {
        std::cerr << "twentynine-sim: check failed in " << result.failure << "\n";
        return 1;
    }
    return 0;
}
