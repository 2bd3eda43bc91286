// The hand history (see HandHistory.h).
#include "table/HandHistory.h"

#include <cmath>
#include <cstdio>

#include "cards/Constants.h"
#include "platform/World.h"
#include "table/GamePlayScript.h"
#include "table/SavedMatch.h"

namespace {

void appendEscaped(std::string& out, const std::string& text) {
    out += '"';
    for (char ch : text) {
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(ch) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(ch));
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

// Seconds to the millisecond, shortest form with at least one decimal: 0.0, 1.2, 3.317.
void appendSeconds(std::string& out, double seconds) {
    const long long ms = std::llround(seconds * 1000.0);
    std::string frac = std::to_string(1000 + std::llabs(ms) % 1000).substr(1);
    while (frac.size() > 1 && frac.back() == '0') frac.pop_back();
    if (ms < 0) out += '-';
    out += std::to_string(std::llabs(ms) / 1000) + "." + frac;
}

std::string num(int v) {
    return std::to_string(v);
}

}  // namespace

std::string handRecordToJson(const HandRecord& r, bool withEvents) {
    std::string out;
    out.reserve(2048);
    out += "{\"match\":" + num(r.match) + ",\"hand\":" + num(r.hand) +
           ",\"dealer\":" + num(r.dealer) + ",\"deck\":[";
    for (std::size_t i = 0; i < r.deck.size(); ++i) {
        if (i) out += ',';
        appendEscaped(out, r.deck[i]);
    }
    out += "],\"auction\":[";
    for (std::size_t i = 0; i < r.auction.size(); ++i) {
        if (i) out += ',';
        out +=
            "{\"seat\":" + num(r.auction[i].first) + ",\"bid\":" + num(r.auction[i].second) + "}";
    }
    out += "],\"forced\":";
    out += r.forced ? "true" : "false";
    out += ",\"bidder\":" + num(r.bidder) + ",\"bid\":" + num(r.bid) + ",\"seventh_card\":";
    out += r.seventhCard ? "true" : "false";
    out += ",\"trump\":";
    appendEscaped(out, r.trump);
    out += ",\"revealed\":";
    if (r.revealed)
        out +=
            "{\"trick\":" + num(r.revealed->first) + ",\"seat\":" + num(r.revealed->second) + "}";
    else
        out += "null";
    out += ",\"tricks\":[";
    for (std::size_t i = 0; i < r.tricks.size(); ++i) {
        const HandRecord::Trick& t = r.tricks[i];
        if (i) out += ',';
        out += "{\"leader\":" + num(t.leader) + ",\"plays\":[";
        for (std::size_t j = 0; j < t.plays.size(); ++j) {
            if (j) out += ',';
            out += "{\"seat\":" + num(t.plays[j].seat) + ",\"card\":";
            appendEscaped(out, t.plays[j].card);
            out += '}';
        }
        out += "],\"winner\":" + num(t.winner) + "}";
    }
    out += "],\"points\":[" + num(r.points[0]) + "," + num(r.points[1]) + "," + num(r.points[2]) +
           "," + num(r.points[3]) + "],\"score\":[" + num(r.score[0]) + "," + num(r.score[1]) +
           "],\"result\":";
    if (r.result.empty())
        out += "null";
    else
        appendEscaped(out, r.result);
    if (withEvents) {
        out += ",\"events\":[";
        for (std::size_t i = 0; i < r.events.size(); ++i) {
            const HandRecord::Event& e = r.events[i];
            if (i) out += ',';
            out += '[';
            appendSeconds(out, e.seconds);
            if (e.isSound) {
                out += ",\"sfx\"," + num(e.index) + "]";
            } else {
                out += ",\"note\",";
                appendEscaped(out, e.text);
                out += ']';
            }
        }
        out += ']';
    }
    out += '}';
    return out;
}

double HandHistory::secondsOf(GamePlayScript& t) const {
    return t.world().time() - t.sceneStartTime();
}

void HandHistory::onDeckReady(GamePlayScript& t) {
    mCurrent = HandRecord{};
    mCurrent.match = mMatch;
    mCurrent.hand = ++mHandInMatch;
    mCurrent.deck.reserve(t.mCards->size());
    for (eng::Node* card : *t.mCards) mCurrent.deck.push_back(card->name());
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
    if (!mCurrent.revealed) mCurrent.revealed = std::make_pair(t.tricksTaken() + 1, seat);
}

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
    mCurrent.bid = t.mCurrentBid;
    mCurrent.seventhCard = t.mIs7thCardSelected;
    mCurrent.trump = Constants::SUIT_TO_SPRITE_MAP.at(t.mTrumpSuit);
    for (int seat = 0; seat < 4; ++seat) mCurrent.points[seat] = t.player(seat).getCurrentPoints();
    mCurrent.score = {t.mOurScore, t.mTheirScore};
    mCurrent.result = result;
    mCurrent.events = std::move(mPendingEvents);
    mPendingEvents.clear();
    if (mOut) *mOut << handRecordToJson(mCurrent, mTrace) << '\n';
    ++mHandsRecorded;
    if (!result.empty()) {
        ++mMatch;
        mHandInMatch = 0;
    }
    mLast = std::move(mCurrent);
    mCurrent = HandRecord{};
}

void HandHistory::onMatchResumed(GamePlayScript&, const SavedMatch& saved) {
    mMatch = saved.match;
    mHandInMatch = saved.hand ? saved.hand->hand : saved.handsScored;
    mPendingEvents.clear();
    mCurrent = saved.hand ? *saved.hand : HandRecord{};
}

void HandHistory::onNotification(GamePlayScript& t, const std::string& text) {
    if (mTrace) mPendingEvents.push_back({secondsOf(t), false, text, 0});
}

void HandHistory::onSound(GamePlayScript& t, int index) {
    if (mTrace) mPendingEvents.push_back({secondsOf(t), true, "", index});
}
