// Default ad settings and the reader of the `key = value` settings file.
#include "ads/AdSettings.h"

#include <charconv>
#include <map>
#include <sstream>

#include "platform/Log.h"
#include "platform/RegularFile.h"
#include "platform/StdCompat.h"

namespace {

// Turns settings text into an AdSettings value, starting from the built-in defaults and replacing
// one field for each valid line. Reading a file only adds a size-limited read in front of the same
// parser, and a failed read gives the plain defaults. The value readers write their output only on
// success, which is how a bad value leaves the default in place. Problems are logged for the user
// and parsing goes on with the next line, so the caller receives a complete set of settings.
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The match is exact and case-sensitive: "True" or "on" is refused and `out` stays as it was.
bool parseBool(const std::string& v, bool& out) {
    if (v == "true" || v == "1" || v == "yes") {
        out = true;
        return true;
    }
    if (v == "false" || v == "0" || v == "no") {
        out = false;
        return true;
    }
    return false;
}

bool parseSeconds(const std::string& v, double& out, double most = 600) {
    // Decimal only: "0x10" is not sixteen seconds, and "inf" or "nan" are no delay at all.
    double d = 0;
    const char* end = v.data() + v.size();
    // The whole text must be used up, so "0.5s" is refused although it starts with a number. Both
    // limits are included: with `most` at 600, "0" and "600" pass and "600.5" does not. The range
    // test is written as a negation because a NaN fails both comparisons and is refused that way.
    const auto [stop, ec] = eng::compat::fromChars(v.data(), end, d);
    // Negative, huge or non-numeric delays would stall or break the house network.
    if (ec != std::errc() || stop != end || !(d >= 0 && d <= most)) return false;
    out = d;
    return true;
}

}  // namespace

AdSettings AdSettings::defaults() {
    AdSettings s;
    // While this is true AdHelper requests the test units, and the two mAndroid ids come into use
    // only when it is switched off.
    s.useTestAds = true;
    // Our own accounts are filled in by the release settings file.
    s.mAndroidBannerID = "ca-app-pub-0000000000000000/0000000000";
    s.mAndroidInterstitialID = "ca-app-pub-0000000000000000/0000000001";
    s.mSecondaryGameID = "0000000";
    s.testBannerUnit = "ca-app-pub-3940256099942544/6300978111";
    s.testInterstitialUnit = "ca-app-pub-3940256099942544/1033173712";
    s.houseLoadDelay = 0.5;
    s.housePrimaryFails = false;
    s.houseSecondaryFails = false;
    s.housePanelInterval = 600;
    return s;
}

AdSettings AdSettings::load(const std::string& path) {
    const eng::ReadResult read = eng::readRegularFile(path, kMaxFileBytes);
    if (read.status != eng::ReadStatus::Ok) {
        eng::Log::error(
            "Ad settings: cannot read " + path + " (" + read.error + "); using the defaults",
            eng::LogAudience::User);
        return defaults();
    }
    return parse(read.content, path);
}

AdSettings AdSettings::parse(const std::string& text, const std::string& origin) {
    AdSettings s = defaults();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    std::map<std::string, int> firstLineOf;  // of each known key given
    while (std::getline(lines, line)) {
        // Blank and comment lines are counted too, so the number in a log line matches the one in
        // an editor.
        ++number;
        // The cut is made at the first '#' anywhere in the line, so a value cannot contain one:
        // "testBannerUnit = ab#cd" gives "ab".
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        line = trim(line);
        if (line.empty()) continue;
        const std::string where = origin + ":" + std::to_string(number) + ": ";
        // Only the first '=' separates, so "a = b = c" has the key "a" and the value "b = c".
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            eng::Log::error("Ad settings: " + where + "expected key = value, ignored",
                            eng::LogAudience::User);
            continue;
        }
        const std::string key = trim(line.substr(0, eq));
        const std::string value = trim(line.substr(eq + 1));
        // The same key twice is a slip to point out, not a choice to guess at: the first holds.
        if (const auto first = firstLineOf.find(key); first != firstLineOf.end()) {
            eng::Log::error("Ad settings: " + where + "key " + eng::quoteForLog(key) +
                                " given again (first on line " + std::to_string(first->second) +
                                "), ignored",
                            eng::LogAudience::User);
            continue;
        }
        // Stays true for the text keys, which take anything, even an empty value. Only switches
        // and delays can fail; housePanelInterval may go up to 86400 seconds, a full day, instead
        // of the usual 600.
        bool ok = true;
        if (key == "useTestAds")
            ok = parseBool(value, s.useTestAds);
        else if (key == "mAndroidBannerID")
            s.mAndroidBannerID = value;
        else if (key == "mAndroidInterstitialID")
            s.mAndroidInterstitialID = value;
        else if (key == "mSecondaryGameID")
            s.mSecondaryGameID = value;
        else if (key == "testBannerUnit")
            s.testBannerUnit = value;
        else if (key == "testInterstitialUnit")
            s.testInterstitialUnit = value;
        else if (key == "houseLoadDelay")
            ok = parseSeconds(value, s.houseLoadDelay);
        else if (key == "housePrimaryFails")
            ok = parseBool(value, s.housePrimaryFails);
        else if (key == "houseSecondaryFails")
            ok = parseBool(value, s.houseSecondaryFails);
        else if (key == "housePanelInterval")
            ok = parseSeconds(value, s.housePanelInterval, 86400);
        else {
            eng::Log::error(
                "Ad settings: " + where + "unknown key " + eng::quoteForLog(key) + ", ignored",
                eng::LogAudience::User);
            continue;
        }
        firstLineOf.emplace(key, number);
        if (!ok)
            eng::Log::error("Ad settings: " + where + "bad value " + eng::quoteForLog(value) +
                                " for " + key + ", default kept",
                            eng::LogAudience::User);
    }
    return s;
}
