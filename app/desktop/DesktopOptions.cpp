// Strict parsing: an unknown or repeated option or a bad value is an error, never ignored.
#include "desktop/DesktopOptions.h"

#include <charconv>

namespace eng::desktop {

namespace {

// Turns the desktop game's arguments into a DesktopOptions and an outcome that says whether to
// start. describe() registers the options with the places their values go: most are written
// straight into the DesktopOptions, while size, renderer, level and rules land as text in Given
// and are converted after the whole line is read. The validators have accepted that text by then,
// so the conversions at the end of parseDesktopOptions() do not check it again. CLI11 writes
// through references, so both targets must live until parse() has returned.
constexpr int kMinSide = 160, kMaxSide = 8192;

// The whole text has to be the number: "1280" passes, "1280px" stops early and fails. `out` may be
// changed even when the result is false, since "100" is stored before the range refuses it.
bool readSide(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && stop == end && out >= kMinSide && out <= kMaxSide;
}

// How to play, under the options.
constexpr const char* kPlayHelp =
    "Mouse or touch: drag a card from your hand onto the table (or tap it, when Settings >\n"
    "Play a card by > Tap is chosen).\n"
    "Keys: Tab / Shift+Tab and the arrows move the focus, Enter or Space presses it (Enter\n"
    "alone does the natural thing: Play or Resume, Pass in the bid dialog, a dialog's\n"
    "first open choice, your first playable card);\n"
    "at the table Left/Right pick a card, digits type a bid (2 then 0 for 20, 0 for Pass),\n"
    "1-5 choose a trump in the suit chooser (5: 7th), L shows the last trick, H a hint.\n"
    "Escape: back (an advert, settings, help, quit dialog). F11: full screen.\n";

// What is read as given and turned into options once the whole line is read.
struct Given {
    // This and the three texts below stay empty when their option is not given, which is how
    // parseDesktopOptions() knows to leave the default alone.
    std::string size;
    std::string renderer;
    std::string level;
    std::string rules;
    // Belongs to the CLI::App, so it is valid only as long as the command line is. Its count()
    // tells whether --after was given, which the value cannot: 0 may also be typed.
    CLI::Option* after = nullptr;
};

// Builds the command line with `o` and `text` as the places its values go.
void describe(cli::CommandLine& line, DesktopOptions& o, Given& text) {
    CLI::App& app = line.app();
    app.footer(std::string(kPlayHelp) + "\n" + cli::kExitStatusHelp);
    app.add_flag("--fullscreen", o.fullscreen, "start in full screen (F11 switches at any time)");
    app.add_option("--size", text.size,
                   "window size in pixels, 160 to 8192 each (default 1280x720)")
        ->type_name("WxH")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // `text` is here the value being checked, not the Given outside. It is split at
                // the first x, so "1280x720x2" leaves "720x2" for the height, which readSide()
                // refuses.
                const auto x = text.find('x');
                // Scratch values: the validator asks only whether both sides can be read, and the
                // real width and height are filled in after parsing.
                int w = 0, h = 0;
                if (x != std::string::npos && readSide(text.substr(0, x), w) &&
                    readSide(text.substr(x + 1), h))
                    return "";
                return "wants WIDTHxHEIGHT (160 to 8192 each), not \"" + text + "\"";
            },
            ""));
    app.add_option("--speed", o.speed, "animation speed factor, 0.1 to 100 (default 1)")
        ->type_name("X")
        ->check(cli::decimalIn(0.1, 100, "a number from 0.1 to 100"));
    app.add_option("--renderer", text.renderer,
                   "auto, software or accelerated (default auto: software\n"
                   "when the only OpenGL is a software rasteriser)")
        ->type_name("MODE")
        ->check(cli::oneOf({"auto", "software", "accelerated"}));
    app.add_option("--prefs", o.prefsPath,
                   "settings file\n(default $XDG_CONFIG_HOME/twentynine/preferences.json)")
        ->type_name("FILE")
        ->check(cli::notEmpty("a file name"));
    app.add_option(
           "--ad-settings", o.adSettingsPath,
           "ad settings file (default ads.conf beside the\nsettings file, when there is one)")
        ->type_name("FILE")
        ->check(cli::notEmpty("a file name"));
    // "none" and "-" pass the check as ordinary text; main() compares with "none" before it sets
    // up a history file.
    app.add_option("--history", o.historyPath,
                   "where every hand played goes as one JSON line\n"
                   "(default $XDG_DATA_HOME/twentynine/history.jsonl;\n"
                   "none: nowhere; -: standard output)")
        ->type_name("FILE|none|-")
        ->check(cli::notEmpty("a file name, none or -"));
    app.add_flag("--autoplay", o.autoplay,
                 "the computer plays your seat too and closes the full-screen ads");
    app.add_option("--level", text.level,
                   "the computer players' level for this run: classic, good\n"
                   "or strong (default: the saved choice, else classic)")
        ->type_name("LEVEL")
        ->check(cli::oneOf({"classic", "good", "strong"}));
    app.add_option("--rules", text.rules,
                   "the table rules of this run's new matches: original,\n"
                   "common, or a list such as auction=pass-final,pair=on\n"
                   "(default: the saved choice, else original)")
        ->type_name("RULES")
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                // The parsed rules are dropped here, as a validator can only accept or refuse; the
                // same text is parsed again for the options.
                if (rules::parseTableRules(value)) return "";
                return "wants original, common or a list such as auction=pass-final,pair=on, "
                       "not \"" +
                       value + "\"";
            },
            ""));
    app.add_option("--screenshot", o.screenshotPath, "save a PNG of the window and exit ...")
        ->type_name("FILE")
        ->check(cli::notEmpty("a file name"));
    text.after = app.add_option("--after", o.screenshotAfter,
                                "... at this game time after start-up (default 0)")
                     ->type_name("SECONDS")
                     ->check(cli::decimalIn(0, 1e6, "a number of seconds"));
    app.add_flag("--frame-stats", o.frameStats, "print the CPU time of the frames at exit");
    app.add_flag("--verbose", o.verbose,
                 "print every log line (the ads, the sounds, the table's steps),\n"
                 "not only what concerns you (a file that cannot be used, the\n"
                 "display, the fonts, a link that did not open)");
}

}  // namespace

ParsedOptions parseDesktopOptions(const std::vector<std::string>& args) {
    // Declared before the command line, which keeps references into its options.
    ParsedOptions parsed;
    cli::CommandLine line("twentynine",
                          "Twenty-nine: you and your partner against two computer players.");
    Given text;
    describe(line, parsed.options, text);
    parsed.outcome = line.parse(args);
    if (!parsed.outcome.run) return parsed;
    DesktopOptions& o = parsed.options;
    // This rule needs both options, so no validator of a single value can decide it. The new
    // outcome has run at false and status 2, and replaces the successful one.
    if (text.after->count() > 0 && o.screenshotPath.empty()) {
        parsed.outcome = line.usageError("--after needs --screenshot FILE");
        return parsed;
    }
    // "1280x720" gives width 1280 and height 720. Without --size the text is empty, no x is found
    // and the window keeps its default size. The results of readSide() need no test, as the
    // validator read the same text.
    if (const auto x = text.size.find('x'); x != std::string::npos) {
        readSide(text.size.substr(0, x), o.width);
        readSide(text.size.substr(x + 1), o.height);
    }
    // "auto" matches neither line, just like an absent option, and leaves the default renderer in
    // place.
    if (text.renderer == "software") o.renderer = RendererChoice::Software;
    if (text.renderer == "accelerated") o.renderer = RendererChoice::Accelerated;
    // Left unset without --level or --rules: main() then fixes no seat levels and provides no
    // RunRules to the world.
    if (!text.level.empty()) o.level = ai::levelFromName(text.level);
    if (!text.rules.empty()) o.rules = rules::parseTableRules(text.rules);
    return parsed;
}

}  // namespace eng::desktop
