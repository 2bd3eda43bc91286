// The hand history (see HandHistory.h).
#include "table/HandHistory.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "cards/Constants.h"
#include "platform/World.h"
#include "rules/Scoring.h"
#include "table/GamePlayScript.h"
#include "table/SavedMatch.h"

namespace {

using Json = nlohmann::ordered_json;

// Seconds to the millisecond; the shortest form of that value keeps at least one decimal
// (0.0, 1.2, 3.317).
double toMilliseconds(double seconds) {
    // llround goes to the nearest whole millisecond before dividing back, so 1.23456 becomes 1235
    // and then 1.235.
    return double(std::llround(seconds * 1000.0)) / 1000.0;
}

// Options are written by name so that rulesFromJson can read the object back; a key or value
// changed here must still be one that parseTableRules accepts.
Json rulesObject(const rules::TableRules& r) {
    return {{"auction", rules::auctionName(r.auction)},
            {"dealer", rules::dealerName(r.dealer)},
            {"pair", r.pair ? "on" : "off"},
            {"double", r.doubling ? "on" : "off"},
            {"trump", rules::trumpShownName(r.trumpShown)}};
}

}  // namespace

std::optional<rules::TableRules> rulesFromJson(const std::string& text) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so it ends in nullopt like an empty object does.
    const Json j = Json::parse(text, nullptr, false);
    if (!j.is_object() || j.empty()) return std::nullopt;
    std::string list;
    for (const auto& [name, value] : j.items()) {
        if (!value.is_string()) return std::nullopt;
        // Builds the list form that parseTableRules reads: {"pair":"on","double":"off"} becomes
        // "pair=on,double=off".
        list += (list.empty() ? "" : ",") + name + "=" + value.get<std::string>();
    }
    return rules::parseTableRules(list);
}

std::string handRecordToJson(const HandRecord& r, bool withEvents) {
    Json auction = Json::array();
    for (const auto& [seat, bid] : r.auction) auction.push_back({{"seat", seat}, {"bid", bid}});
    Json tricks = Json::array();
    for (const HandRecord::Trick& t : r.tricks) {
        Json plays = Json::array();
        for (const HandRecord::Play& p : t.plays)
            plays.push_back({{"seat", p.seat}, {"card", p.card}});
        tricks.push_back({{"leader", t.leader}, {"plays", std::move(plays)}, {"winner", t.winner}});
    }
    // The ordered JSON type keeps the fields in the order written here, so moving an entry changes
    // the layout of every line.
    Json j = {
        {"match", r.match},
        {"hand", r.hand},
        {"dealer", r.dealer},
        {"deck", r.deck},
        {"auction", std::move(auction)},
        {"forced", r.forced},
        {"bidder", r.bidder},
        {"bid", r.bid},
        {"seventh_card", r.seventhCard},
        {"trump", r.trump},
        {"revealed", r.revealed ? Json{{"trick", r.revealed->first}, {"seat", r.revealed->second}}
                                : Json(nullptr)},
        {"tricks", std::move(tricks)},
        {"points", r.points},
        {"score", r.score},
        {"result", r.result.empty() ? Json(nullptr) : Json(r.result)}};
    if (!r.rules.isOriginal()) {
        // Guarded because indexing a null value by key would turn it into an object, and an
        // unrevealed trump must stay null.
        if (r.revealed) j["revealed"]["asked"] = r.asked;
        j["rules"] = rulesObject(r.rules);
        Json doubles = Json::array();
        for (const rules::DoubleCall& d : r.doubles)
            doubles.push_back(
                {{"seat", d.seat},
                 {"kind", d.kind == rules::DoubleKind::Double ? "double" : "redouble"}});
        j["doubles"] = std::move(doubles);
        j["pair"] =
            r.pair ? Json{{"seat", r.pair->seat}, {"trick", r.pair->trick}, {"bid", r.pair->bid}}
                   : Json(nullptr);
        j["game_points"] = r.gamePoints;
    }
    if (r.hints > 0) j["hints"] = r.hints;
    // Each event is an array of time, kind and value, such as [3.317,"sfx",2].
    if (withEvents) {
        Json events = Json::array();
        for (const HandRecord::Event& e : r.events) {
            if (e.isSound)
                events.push_back({toMilliseconds(e.seconds), "sfx", e.index});
            else
                events.push_back({toMilliseconds(e.seconds), "note", e.text});
        }
        j["events"] = std::move(events);
    }
    // A stray byte in a text becomes U+FFFD instead of stopping the run.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Times count from the start of the scene, not of the hand, so they keep growing from one hand to
// the next.
double HandHistory::secondsOf(GamePlayScript& t) const {
    return t.world().time() - t.sceneStartTime();
}

// Starts a fresh record, so it has to come before the hand's other calls. Pending events are left
// alone: those noted since the last scoring belong to this hand.
void HandHistory::onDeckReady(GamePlayScript& t) {
    mCurrent = HandRecord{};
    mCurrent.match = mMatch;
    mCurrent.hand = ++mHandInMatch;
    mCurrent.deck.reserve(t.mCards->size());
    for (eng::Node* card : *t.mCards) mCurrent.deck.push_back(card->name());
    mCurrent.rules = t.tableRules();
}

void HandHistory::onDealer(GamePlayScript&, int seat) {
    mCurrent.dealer = seat;
}

void HandHistory::onBid(GamePlayScript&, int seat, int amount) {
    mCurrent.auction.emplace_back(seat, amount);
}

void HandHistory::onForcedBid(GamePlayScript&, int) {
    mCurrent.forced = true;
}

void HandHistory::onTrumpRevealed(GamePlayScript& t, int seat) {
    // Only the first reveal sets the trick and seat. With two tricks taken, it falls in trick 3.
    if (!mCurrent.revealed) mCurrent.revealed = std::make_pair(t.tricksTaken() + 1, seat);
    mCurrent.asked = t.tableRules().trumpShown == rules::TrumpShownRule::OnRequest;
}

void HandHistory::onDoubled(GamePlayScript& t, int) {
    // Replaces the list with the table's own, so the table's record must already hold the new
    // call.
    mCurrent.doubles = t.record().doubles;
}

void HandHistory::onPairDeclared(GamePlayScript& t, int) {
    mCurrent.pair = t.record().pair;
}

// Reads the cards still on the table in play order, the first being the leader's, so it must run
// before they are cleared. With none there, the winner stands as leader.
void HandHistory::onTrickTaken(GamePlayScript& t, int winner) {
    HandRecord::Trick trick;
    trick.winner = winner;
    trick.leader = t.mPlayerToCardMap.empty() ? winner : t.mPlayerToCardMap.front().mID;
    for (const PlayerToCard& e : t.mPlayerToCardMap)
        trick.plays.push_back({e.mID, e.mCard->name()});
    mCurrent.tricks.push_back(std::move(trick));
}

void HandHistory::onHandScored(GamePlayScript& t, const std::string& result) {
    mCurrent.bidder = t.mHighestBidder;
    mCurrent.bid = t.record().bid;
    mCurrent.seventhCard = t.mIs7thCardSelected;
    mCurrent.trump = Constants::SUIT_TO_SPRITE_MAP.at(t.mTrumpSuit);
    for (int seat = 0; seat < 4; ++seat) mCurrent.points[seat] = t.player(seat).getCurrentPoints();
    mCurrent.score = {t.mOurScore, t.mTheirScore};
    const int side = rules::isOurSide(t.mHighestBidder) ? 0 : 1;
    // Partners sit two seats apart, so side and side + 2 are the bidder's pair: with points 5, 9,
    // 4, 10 and bidder 3, side is 1 and the sum is 9 + 10 = 19.
    mCurrent.gamePoints =
        rules::bidderGamePoints(mCurrent.points[side] + mCurrent.points[side + 2], t.mCurrentBid) *
        t.record().multiplier();
    mCurrent.result = result;
    mCurrent.hints = t.hintsThisHand();
    mCurrent.events = std::move(mPendingEvents);
    // A moved-from vector has no promised content, so it is cleared before the next hand's events
    // go in.
    mPendingEvents.clear();
    if (mOut) *mOut << handRecordToJson(mCurrent, mTrace) << '\n';
    ++mHandsRecorded;
    // A non-empty result ends the match; the count returns to 0 because onDeckReady raises it
    // before use, making the next hand number 1.
    if (!result.empty()) {
        ++mMatch;
        mHandInMatch = 0;
    }
    // Comes after the line is written, since the move empties the current record.
    mLast = std::move(mCurrent);
    mCurrent = HandRecord{};
}

void HandHistory::onMatchResumed(GamePlayScript&, const SavedMatch& saved) {
    mMatch = saved.match;
    // A hand saved midway keeps its own number. Otherwise the count of scored hands is taken, so
    // after 3 the next deck is hand 4.
    mHandInMatch = saved.hand ? saved.hand->hand : saved.handsScored;
    mPendingEvents.clear();
    mCurrent = saved.hand ? *saved.hand : HandRecord{};
}

void HandHistory::onNotification(GamePlayScript& t, const std::string& text) {
    // Without tracing nothing is collected, so the record's events stay empty even in
    // lastRecord().
    if (mTrace) mPendingEvents.push_back({secondsOf(t), false, text, 0});
}

void HandHistory::onSound(GamePlayScript& t, int index) {
    if (mTrace) mPendingEvents.push_back({secondsOf(t), true, "", index});
}
