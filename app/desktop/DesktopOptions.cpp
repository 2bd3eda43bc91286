// Strict parsing: an unknown flag or a bad value is an error, never silently ignored.
#include "desktop/DesktopOptions.h"

#include <cmath>
#include <cstdlib>

namespace eng::desktop {

namespace {

bool parseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

std::string desktopUsage(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "Twenty-nine: you and your partner against two computer players.\n"
           "\n"
           "  --help                 show this help and exit\n"
           "  --fullscreen           start in full screen (F11 switches at any time)\n"
           "  --size WxH             window size in pixels (default 1280x720)\n"
           "  --speed X              animation speed factor, 0.1 to 100 (default 1)\n"
           "  --renderer MODE        auto, software or accelerated (default auto: software\n"
           "                         when the only OpenGL is a software rasteriser)\n"
           "  --prefs FILE           settings file (default "
           "$XDG_CONFIG_HOME/twentynine/preferences.json)\n"
           "  --history FILE|none|-  where every hand played is written as one JSON line\n"
           "                         (default $XDG_DATA_HOME/twentynine/history.jsonl;\n"
           "                         none: not written; -: standard output)\n"
           "  --autoplay             the computer plays your seat too\n"
           "  --level LEVEL          the computer players' level for this run: classic, good\n"
           "                         or strong (default: the saved choice, else classic)\n"
           "  --screenshot FILE      save a PNG of the window and exit ...\n"
           "  --after SECONDS        ... at this game time after start-up (default 0)\n"
           "  --frame-stats          print the CPU time of the frames at exit\n"
           "\n"
           "Mouse or touch: drag a card from your hand onto the table to play it.\n"
           "Escape: back (help, quit dialog). F11: full screen.\n";
}

ParsedOptions parseDesktopOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    DesktopOptions& o = r.options;
    bool afterGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--frame-stats") {
            o.frameStats = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--speed") {
            if (!value(v)) return r;
            if (!parseNumber(v, o.speed) || o.speed < 0.1 || o.speed > 100) {
                r.error = "--speed wants a number from 0.1 to 100, not \"" + v + "\"";
                return r;
            }
        } else if (a == "--level") {
            if (!value(v)) return r;
            o.level = ai::levelFromName(v);
            if (!o.level) {
                r.error = "--level wants classic, good or strong, not \"" + v + "\"";
                return r;
            }
        } else if (a == "--renderer") {
            if (!value(v)) return r;
            if (v == "auto")
                o.renderer = RendererChoice::Auto;
            else if (v == "software")
                o.renderer = RendererChoice::Software;
            else if (v == "accelerated")
                o.renderer = RendererChoice::Accelerated;
            else {
                r.error = "--renderer wants auto, software or accelerated, not \"" + v + "\"";
                return r;
            }
        } else if (a == "--prefs") {
            if (!value(o.prefsPath)) return r;
            if (o.prefsPath.empty()) {
                r.error = "--prefs wants a file name";
                return r;
            }
        } else if (a == "--history") {
            if (!value(o.historyPath)) return r;
            if (o.historyPath.empty()) {
                r.error = "--history wants a file name, none or -";
                return r;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshotPath)) return r;
            if (o.screenshotPath.empty()) {
                r.error = "--screenshot wants a file name";
                return r;
            }
        } else if (a == "--after") {
            if (!value(v)) return r;
            if (!parseNumber(v, o.screenshotAfter) || o.screenshotAfter < 0) {
                r.error = "--after wants a number of seconds, not \"" + v + "\"";
                return r;
            }
            afterGiven = true;
        } else if (a == "--size") {
            if (!value(v)) return r;
            auto x = v.find('x');
            double w = 0, h = 0;
            if (x == std::string::npos || !parseNumber(v.substr(0, x), w) ||
                !parseNumber(v.substr(x + 1), h) || w < 160 || h < 160 || w > 8192 || h > 8192) {
                r.error = "--size wants WIDTHxHEIGHT (160 to 8192 each), not \"" + v + "\"";
                return r;
            }
            o.width = int(w);
            o.height = int(h);
        } else {
            r.error = "unknown option \"" + a + "\"";
            return r;
        }
    }
    if (afterGiven && o.screenshotPath.empty()) r.error = "--after needs --screenshot FILE";
    return r;
}

}  // namespace eng::desktop
