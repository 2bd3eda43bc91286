// The saved match on the desktop (see SavedMatchFile.h).
#include "shell/SavedMatchFile.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "ai/Level.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RegularFile.h"
#include "platform/World.h"
#include "rules/Limits.h"
#include "shell/MoveAside.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kFormat = "twentynine-saved-match";

HandRecord handFromJson(const json& j, int match) {
    HandRecord h;
    h.match = j.value("match", match);
    h.hand = j.at("hand").get<int>();
    h.dealer = j.at("dealer").get<int>();
    h.deck = j.at("deck").get<std::vector<std::string>>();
    for (const json& a : j.at("auction"))
        h.auction.emplace_back(a.at("seat").get<int>(), a.at("bid").get<int>());
    h.forced = j.at("forced").get<bool>();
    h.bidder = j.at("bidder").get<int>();
    h.bid = j.at("bid").get<int>();
    h.seventhCard = j.at("seventh_card").get<bool>();
    h.trump = j.at("trump").get<std::string>();
    if (const json& r = j.at("revealed"); !r.is_null()) {
        h.revealed = std::pair(r.at("trick").get<int>(), r.at("seat").get<int>());
        h.asked = r.value("asked", false);
    }
    // Written only under rules other than the original.
    if (j.contains("rules")) {
        const auto rules = rulesFromJson(j.at("rules").dump());
        if (!rules) throw std::invalid_argument("rules this game does not know");
        h.rules = *rules;
        for (const json& d : j.at("doubles")) {
            const std::string kind = d.at("kind").get<std::string>();
            if (kind != "double" && kind != "redouble")
                throw std::invalid_argument("a double of kind \"" + kind + "\"");
            h.doubles.push_back({d.at("seat").get<int>(), kind == "double"
                                                              ? rules::DoubleKind::Double
                                                              : rules::DoubleKind::Redouble});
        }
        if (const json& p = j.at("pair"); !p.is_null())
            h.pair = rules::PairDeclared{p.at("seat").get<int>(), p.at("trick").get<int>(),
                                         p.at("bid").get<int>()};
    }
    for (const json& t : j.at("tricks")) {
        HandRecord::Trick trick;
        trick.leader = t.at("leader").get<int>();
        for (const json& p : t.at("plays"))
            trick.plays.push_back({p.at("seat").get<int>(), p.at("card").get<std::string>()});
        trick.winner = t.at("winner").get<int>();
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
    if (m.lastDealer) j["last_dealer"] = *m.lastDealer;
    if (m.hand) {
        // The hand as its history line will have it; what only the scoring gives is left out.
        json hand = json::parse(handRecordToJson(*m.hand, false));
        for (const char* later : {"points", "score", "result", "game_points"}) hand.erase(later);
        j["hand"] = std::move(hand);
    } else {
        j["hand"] = nullptr;
    }
    return j.dump() + "\n";
}

DecodedMatch decodeSavedMatch(const std::string& text) {
    DecodedMatch out;
    auto refuse = [&](SavedMatchProblem problem, std::string reason) {
        out.problem = problem;
        out.reason = std::move(reason);
        return out;
    };
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) return refuse(SavedMatchProblem::Corrupt, "not JSON");
    if (!j.is_object() || j.value("format", json()) != kFormat)
        return refuse(SavedMatchProblem::OtherFormat, "not a saved match of this game");
    const json version = j.value("version", json());
    if (version != SavedMatchFile::kVersion)
        return refuse(SavedMatchProblem::OtherFormat, "format version " + version.dump() +
                                                          ", this game reads version " +
                                                          std::to_string(SavedMatchFile::kVersion));
    SavedMatch m;
    try {
        m.match = j.at("match").get<int>();
        m.handsScored = j.at("hands_scored").get<int>();
        m.score = j.at("score").get<std::array<int, 2>>();
        m.levels = j.at("levels").get<std::array<std::string, 4>>();
        m.random = j.at("random").get<std::string>();
        if (j.contains("rules")) {
            const auto rules = rules::parseTableRules(j.at("rules").get<std::string>());
            if (!rules) return refuse(SavedMatchProblem::Corrupt, "rules this game does not know");
            m.rules = *rules;
        }
        if (j.contains("last_dealer")) m.lastDealer = j.at("last_dealer").get<int>();
        if (const json& hand = j.at("hand"); !hand.is_null()) m.hand = handFromJson(hand, m.match);
    } catch (const json::exception& e) {
        return refuse(SavedMatchProblem::Corrupt, e.what());
    } catch (const std::invalid_argument& e) {
        return refuse(SavedMatchProblem::Corrupt, e.what());
    }
    if (m.match < 1 || m.handsScored < 0)
        return refuse(SavedMatchProblem::Corrupt, "a count below 0");
    for (int side : m.score)
        if (side < -rules::kScoreLimit || side > rules::kScoreLimit)
            return refuse(SavedMatchProblem::Corrupt, "a score of a match that is over");
    for (const std::string& level : m.levels)
        if (!ai::levelFromName(level))
            return refuse(SavedMatchProblem::Corrupt, "no computer level \"" + level + "\"");
    if (eng::Random probe; !probe.restoreState(m.random))
        return refuse(SavedMatchProblem::Corrupt, "no state of the random source");
    if (m.lastDealer && (*m.lastDealer < 0 || *m.lastDealer >= rules::kSeats))
        return refuse(SavedMatchProblem::Corrupt, "a dealer that is no seat");
    if (m.hand && m.hand->rules != m.rules)
        return refuse(SavedMatchProblem::Corrupt, "a hand under other rules than its match");
    std::string problem;
    if (m.hand && !replaySavedHand(*m.hand, &problem))
        return refuse(SavedMatchProblem::Corrupt, "a hand with " + problem);
    out.match = std::move(m);
    return out;
}

fs::path SavedMatchFile::besidePreferences(const fs::path& preferenceFile) {
    return preferenceFile.parent_path() / "saved-match.json";
}

void SavedMatchFile::save(const SavedMatch& match) {
    std::string error;
    const bool ok = writeFileAtomically(mPath, encodeSavedMatch(match), &error);
    // One line when saving starts failing and one when it works again, not one per trick.
    if (!ok && mLastSaveSucceeded)
        eng::Log::error("saved match: cannot save " + mPath.string() + ": " + error);
    if (ok && !mLastSaveSucceeded)
        eng::Log::info("saved match: saved " + mPath.string() + " again");
    mLastSaveSucceeded = ok;
}

void SavedMatchFile::remove() {
    std::error_code ec;
    fs::remove(mPath, ec);
    if (ec) eng::Log::error("saved match: cannot remove " + mPath.string() + ": " + ec.message());
}

std::optional<SavedMatch> SavedMatchFile::load() {
    removeLeftoverTemporaries(mPath);
    const eng::ReadResult read = eng::readRegularFile(mPath, kMaxFileBytes);
    if (read.status == eng::ReadStatus::Missing) return std::nullopt;
    if (read.status == eng::ReadStatus::Unreadable) {
        // Not ours to move or replace: a device, a FIFO, a folder, someone else's large file.
        eng::Log::error("saved match: cannot use " + mPath.string() + " (" + read.error +
                        "); it is left as it is");
        return std::nullopt;
    }
    const DecodedMatch decoded = decodeSavedMatch(read.content);
    if (decoded.match) return decoded.match;
    const char* tag =
        decoded.problem == SavedMatchProblem::OtherFormat ? "other-format" : "corrupt";
    std::string error;
    if (const auto aside = moveAside(mPath, tag, &error)) {
        mMovedAsidePath = *aside;
        eng::Log::error("saved match: " + mPath.string() + " cannot be resumed (" + decoded.reason +
                        "); kept as " + aside->string());
    } else {
        eng::Log::error("saved match: " + mPath.string() + " cannot be resumed (" + decoded.reason +
                        ") nor moved aside (" + error + ")");
    }
    return std::nullopt;
}

bool SavedMatchFile::handToNextTable(eng::World& world) {
    mForNextTable = load();
    world.provide<SavedMatch>(mForNextTable ? &*mForNextTable : nullptr);
    return mForNextTable.has_value();
}
