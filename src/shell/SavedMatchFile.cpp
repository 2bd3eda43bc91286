// The saved match on the desktop (see SavedMatchFile.h).
#include "shell/SavedMatchFile.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "ai/Level.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "rules/Limits.h"
#include "shell/BoundedJson.h"
#include "shell/MoveAside.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Turns a match in progress into a line of JSON and back, and keeps that text in a single file.
// Saving encodes the whole state each time. Loading decodes in stages (JSON, format, version,
// fields, checks between fields) and ends by replaying the unfinished hand; the first stage that
// fails decides the reason and the kind of problem. A file that fails is moved aside under a tag
// for that kind, and if it cannot be moved, writing stops for the run.
constexpr const char* kFormat = "twentynine-saved-match";

int seatAt(const json& j, const char* key) {
    return int(wholeNumberAt(j, key, 0, rules::kSeats - 1));
}

// Reads strictly: `at` and `get` throw on a missing key or a value of another type, and
// decodeSavedMatch turns the exception into a Corrupt result. `match` is the number of the
// surrounding match and stands in when the hand carries none of its own.
HandRecord handFromJson(const json& j, int match) {
    HandRecord h;
    h.match = j.contains("match") ? int(wholeNumberAt(j, "match", 1, kLargestCount)) : match;
    h.hand = int(wholeNumberAt(j, "hand", 1, kLargestCount));
    h.dealer = seatAt(j, "dealer");
    h.deck = j.at("deck").get<std::vector<std::string>>();
    for (const json& a : j.at("auction"))
        h.auction.emplace_back(seatAt(a, "seat"),
                               int(wholeNumberAt(a, "bid", 0, rules::kHighestBid)));
    h.forced = j.at("forced").get<bool>();
    h.bidder = seatAt(j, "bidder");
    h.bid = int(wholeNumberAt(j, "bid", 0, rules::kHighestBid));
    h.seventhCard = j.at("seventh_card").get<bool>();
    h.trump = j.at("trump").get<std::string>();
    // Null leaves `revealed` empty, and `asked` is then not read at all. The key itself must be
    // present, or `at` throws.
    if (const json& r = j.at("revealed"); !r.is_null()) {
        h.revealed =
            std::pair(int(wholeNumberAt(r, "trick", 1, rules::kTricksPerHand)), seatAt(r, "seat"));
        if (r.contains("asked")) h.asked = r.at("asked").get<bool>();
    }
    // Written only under rules other than the original.
    if (j.contains("rules")) {
        // rulesFromJson takes text, so the parsed object is dumped again. Once "rules" is there,
        // "doubles" and "pair" are required keys too, though "pair" may be null.
        const auto rules = rulesFromJson(j.at("rules").dump());
        if (!rules) throw std::invalid_argument("rules this game does not know");
        h.rules = *rules;
        for (const json& d : j.at("doubles")) {
            const std::string kind = d.at("kind").get<std::string>();
            // Other words must be refused here, because the choice below takes whatever is not
            // "double" for a redouble.
            if (kind != "double" && kind != "redouble")
                throw std::invalid_argument("a double of kind \"" + kind + "\"");
            h.doubles.push_back({seatAt(d, "seat"), kind == "double"
                                                        ? rules::DoubleKind::Double
                                                        : rules::DoubleKind::Redouble});
        }
        if (const json& p = j.at("pair"); !p.is_null())
            h.pair = rules::PairDeclared{
                seatAt(p, "seat"), int(wholeNumberAt(p, "trick", 0, rules::kTricksPerHand - 1)),
                int(wholeNumberAt(p, "bid", 0, rules::kHighestBid))};
    }
    // Every trick needs a winner, so one that is still being played cannot be read back.
    for (const json& t : j.at("tricks")) {
        HandRecord::Trick trick;
        trick.leader = seatAt(t, "leader");
        for (const json& p : t.at("plays"))
            trick.plays.push_back({seatAt(p, "seat"), p.at("card").get<std::string>()});
        trick.winner = seatAt(t, "winner");
        h.tricks.push_back(std::move(trick));
    }
    return h;
}

}  // namespace

std::string encodeSavedMatch(const SavedMatch& m) {
    json j;
    j["format"] = kFormat;
    j["version"] = SavedMatchFile::kVersion;
    j["match"] = m.match;
    j["hands_scored"] = m.handsScored;
    j["score"] = m.score;
    j["levels"] = m.levels;
    j["random"] = m.random;
    // Written only when they differ from the original rules' match.
    if (!m.rules.isOriginal()) j["rules"] = rules::describe(m.rules);
    // Left out when unset; the decoder then leaves lastDealer empty as well.
    if (m.lastDealer) j["last_dealer"] = *m.lastDealer;
    if (m.hand) {
        // The hand as its history line will have it; what only the scoring gives is left out.
        json hand = json::parse(handRecordToJson(*m.hand, false));
        // Erasing a key that is not there does nothing, so the list may name keys that this record
        // did not write.
        for (const char* later : {"points", "score", "result", "game_points"}) hand.erase(later);
        j["hand"] = std::move(hand);
    } else {
        j["hand"] = nullptr;
    }
    return j.dump() + "\n";
}

// `out.match` is set by the last step alone, so a refusal at any stage returns a result without a
// match, however many fields were already read.
DecodedMatch decodeSavedMatch(const std::string& text) {
    DecodedMatch out;
    auto refuse = [&](SavedMatchProblem problem, std::string reason) {
        out.problem = problem;
        out.reason = std::move(reason);
        return out;
    };
    std::string notJson;
    const json j = parseBoundedJson(text, &notJson);
    if (j.is_discarded()) return refuse(SavedMatchProblem::Corrupt, notJson);
    // Valid JSON that is not an object, such as [] or 5, takes the end iterator and counts as
    // OtherFormat, not Corrupt. The lookups after this check can rely on an object.
    const auto format = j.is_object() ? j.find("format") : j.end();
    if (format == j.end() || *format != kFormat)
        return refuse(SavedMatchProblem::OtherFormat, "not a saved match of this game");
    // Checked before the other fields, so that a file of another version is reported as such and
    // not as corrupt. A missing version is refused too, with "null" in the reason.
    const auto version = j.find("version");
    if (version == j.end() || *version != SavedMatchFile::kVersion)
        return refuse(SavedMatchProblem::OtherFormat,
                      "format version " + (version == j.end() ? "null" : version->dump()) +
                          ", this game reads version " + std::to_string(SavedMatchFile::kVersion));
    SavedMatch m;
    try {
        m.match = int(wholeNumberAt(j, "match", 1, kLargestCount));
        m.handsScored = int(wholeNumberAt(j, "hands_scored", 0, kLargestCount));
        const json& score = j.at("score");
        const json& levels = j.at("levels");
        // The size alone is not enough, as an object with two members also has size 2. Both tests
        // must pass before score[side] below, which does not check its index.
        if (score.size() != m.score.size() || !score.is_array())
            return refuse(SavedMatchProblem::Corrupt, "a score that is not two numbers");
        // The conversion to a four-element array below would ignore extra entries, so a list of
        // five names has to be refused here.
        if (levels.size() != m.levels.size() || !levels.is_array())
            return refuse(SavedMatchProblem::Corrupt, "not four computer levels");
        // A match that is over is not saved: both sides are within the limit.
        for (std::size_t side = 0; side < m.score.size(); ++side)
            m.score[side] = int(
                wholeNumberIn(score[side], -rules::kScoreLimit, rules::kScoreLimit, "a score of"));
        m.levels = levels.get<std::array<std::string, 4>>();
        m.random = j.at("random").get<std::string>();
        if (j.contains("rules")) {
            // The match keeps its rules as the text from rules::describe, the hand as a JSON
            // value; hence the two different readers.
            const auto rules = rules::parseTableRules(j.at("rules").get<std::string>());
            if (!rules) return refuse(SavedMatchProblem::Corrupt, "rules this game does not know");
            m.rules = *rules;
        }
        if (j.contains("last_dealer")) m.lastDealer = seatAt(j, "last_dealer");
        // With m.match as the fallback, a hand without its own number passes the match comparison
        // further down.
        if (const json& hand = j.at("hand"); !hand.is_null()) m.hand = handFromJson(hand, m.match);
    } catch (const std::exception& e) {
        return refuse(SavedMatchProblem::Corrupt, e.what());
    }
    for (const std::string& level : m.levels)
        if (!ai::levelFromName(level))
            return refuse(SavedMatchProblem::Corrupt, "no computer level \"" + level + "\"");
    // The state is tried on a throwaway generator, so that a bad one is found while the file can
    // still be refused. The match carries the text on unchanged.
    if (eng::Random probe; !probe.restoreState(m.random))
        return refuse(SavedMatchProblem::Corrupt, "no state of the random source");
    if (m.hand && m.hand->rules != m.rules)
        return refuse(SavedMatchProblem::Corrupt, "a hand under other rules than its match");
    if (m.hand && m.hand->match != m.match)
        return refuse(SavedMatchProblem::Corrupt, "a hand of match " +
                                                      std::to_string(m.hand->match) + " in match " +
                                                      std::to_string(m.match));
    // The unfinished hand follows the scored ones: with hands_scored 2 it must be hand 3.
    if (m.hand && m.hand->hand != m.handsScored + 1)
        return refuse(SavedMatchProblem::Corrupt, "hand " + std::to_string(m.hand->hand) +
                                                      " after " + std::to_string(m.handsScored) +
                                                      " hands scored");
    std::string problem;
    // Fields that are each in range can still add up to a hand that could not have been played;
    // the replay finds that, and its text completes the reason.
    if (m.hand && !replaySavedHand(*m.hand, &problem))
        return refuse(SavedMatchProblem::Corrupt, "a hand with " + problem);
    out.match = std::move(m);
    return out;
}

// A bare file name has an empty parent path, which gives the relative path "saved-match.json".
fs::path SavedMatchFile::besidePreferences(const fs::path& preferenceFile) {
    return preferenceFile.parent_path() / "saved-match.json";
}

// mFile is built from mPath because `path` has been moved from by then. This needs mPath to stay
// declared before mFile in the class.
SavedMatchFile::SavedMatchFile(fs::path path)
    : mPath(std::move(path)), mFile(mPath, "saved match", kMaxFileBytes) {}

void SavedMatchFile::save(const SavedMatch& match) {
    mFile.write(encodeSavedMatch(match));
}

void SavedMatchFile::remove() {
    mFile.remove();
}

std::optional<SavedMatch> SavedMatchFile::load() {
    const eng::ReadResult read = mFile.read();
    if (read.status == eng::ReadStatus::Missing) return std::nullopt;
    if (read.status == eng::ReadStatus::Unreadable) {
        // Not ours to move or replace: a device, a FIFO, a folder, someone else's large file.
        eng::Log::error("saved match: cannot use " + mPath.string() + " (" + read.error +
                            "); it is left as it is and this run's match is not saved",
                        eng::LogAudience::User);
        return std::nullopt;
    }
    const DecodedMatch decoded = decodeSavedMatch(read.content);
    if (decoded.match) return decoded.match;
    // The tag tells a file of another format or version from a damaged one after the move.
    const char* tag =
        decoded.problem == SavedMatchProblem::OtherFormat ? "other-format" : "corrupt";
    std::string error;
    if (const auto aside = moveAside(mPath, tag, &error)) {
        mMovedAsidePath = *aside;
        eng::Log::error("saved match: " + mPath.string() + " cannot be resumed (" + decoded.reason +
                            "); kept as " + aside->string(),
                        eng::LogAudience::User);
    } else {
        // The old file is still at the path, so a later save would replace it; writing is stopped
        // to keep it.
        mFile.stopWriting();
        eng::Log::error("saved match: " + mPath.string() + " cannot be resumed (" + decoded.reason +
                            ") nor moved aside (" + error + "); this run's match is not saved",
                        eng::LogAudience::User);
    }
    return std::nullopt;
}

// The world gets a pointer into this object, so this object must outlive the table's use of it.
// Another call replaces the value or, when nothing loads, destroys it.
bool SavedMatchFile::handToNextTable(eng::World& world) {
    mForNextTable = load();
    world.provide<SavedMatch>(mForNextTable ? &*mForNextTable : nullptr);
    return mForNextTable.has_value();
}
