// What the table tells the player besides the notification (see TableCues.h).
#include "table/TableCues.h"

#include <sstream>
#include <vector>

#include "cards/Constants.h"
#include "platform/Collider.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "table/CardText.h"
#include "table/GamePlayScript.h"

namespace {
// The card points of a whole hand: a side that holds this many has left the other none.
constexpr int kAllPoints = 28;

std::string bidText(int amount) {
    return amount == 0 ? "Pass" : std::to_string(amount);
}

// Zero gets no sign: 2 gives "+2", 0 gives "0", -1 gives "-1".
std::string signedText(int n) {
    return n > 0 ? "+" + std::to_string(n) : std::to_string(n);
}

bool ourSide(int seat) {
    return seat == 0 || seat == 2;
}

int sidePoints(const GamePlayScript& t, bool ours) {
    return ours ? t.player(0).getCurrentPoints() + t.player(2).getCurrentPoints()
                : t.player(1).getCurrentPoints() + t.player(3).getCurrentPoints();
}

// Text and visibility go together: an empty text hides the label's node and any other text shows
// it, so callers clear a cue by passing "". A missing label is passed over, and equal text is not
// set again.
void setLabel(eng::Label* label, const std::string& text) {
    if (!label) return;
    if (label->text() != text) label->setText(text);
    label->node().setActive(!text.empty());
}

// Gives null when the parent, the child or its label is missing, which setLabel accepts, so the
// two can be chained without tests.
eng::Label* labelOf(eng::Node* parent, const char* child) {
    eng::Node* n = parent ? parent->child(child) : nullptr;
    return n ? n->getComponent<eng::Label>() : nullptr;
}
}  // namespace

// Us stands first whoever bid, and the bid follows the side that has to reach it: with a bid of 17
// by seat 1, 5 points for us and 9 for them, it reads "Us 5   Them 9 of 17". The empty text before
// there is a bid hides the label.
std::string TableCues::sideTotals(const GamePlayScript& t) {
    if (!t.hasPlayers() || t.mCurrentBid == 0) return "";
    const bool weBid = ourSide(t.mHighestBidder);
    const std::string bidders = std::string(weBid ? "Us " : "Them ") +
                                std::to_string(sidePoints(t, weBid)) + " of " +
                                std::to_string(t.mCurrentBid);
    const std::string others =
        std::string(weBid ? "Them " : "Us ") + std::to_string(sidePoints(t, !weBid));
    return weBid ? bidders + "   " + others : others + "   " + bidders;
}

// Gives exactly two lines, which showSummary counts on. Seat 0 bidding 16, taking 18 and gaining a
// point reads "You bid 16 and made it", then "Us 18, Them 10 points: Us +1".
std::string TableCues::handSummary(const GamePlayScript& t, int ourChange, int theirChange) {
    const bool weBid = ourSide(t.mHighestBidder);
    const int taken = sidePoints(t, weBid);
    const std::string who = t.mHighestBidder == 0 ? "You" : t.player(t.mHighestBidder).mName;
    // All 28 is tested first, since it would also pass as a bid made.
    const std::string outcome = taken == kAllPoints      ? "took all 28"
                                : taken >= t.mCurrentBid ? "made it"
                                                         : "fell short";
    const int change = weBid ? ourChange : theirChange;
    return who + " bid " + std::to_string(t.mCurrentBid) + " and " + outcome + "\nUs " +
           std::to_string(sidePoints(t, true)) + ", Them " + std::to_string(sidePoints(t, false)) +
           " points: " + (weBid ? "Us " : "Them ") + signedText(change);
}

namespace {
std::string nameOf(const GamePlayScript& t, int seat) {
    return seat == 0 ? "You" : t.player(seat).mName;
}
}  // namespace

// Gives no line, one or two: the doubles joined by commas, then the Pair with the bid before and
// after it. The line break is added only when both are there, so showSummary gets no empty line.
std::string TableCues::ruleFacts(const GamePlayScript& t) {
    const rules::PublicRecord& r = t.record();
    std::string doubles;
    for (const rules::DoubleCall& d : r.doubles)
        doubles += (doubles.empty() ? "" : ", ") + nameOf(t, d.seat) +
                   (d.kind == rules::DoubleKind::Double ? " doubled" : " redoubled");
    std::string pair;
    if (r.pair)
        pair = nameOf(t, r.pair->seat) + " declared the Pair: bid " + std::to_string(r.bid) +
               " \u2192 " + std::to_string(r.pair->bid);
    return doubles + (!doubles.empty() && !pair.empty() ? "\n" : "") + pair;
}

// For seats other than the bidder the words are gathered from the record, such as "Doubled, Pair";
// a seat that called nothing gets "", which hides its label.
std::string TableCues::seatMark(const GamePlayScript& t, int seat) {
    // The bidder's label keeps its bid alone (the narrow table has no room beside its hand for
    // more): its redouble shows in the bid winner's "x4", its Pair in the lower bid.
    if (seat == t.mHighestBidder) return "Bid " + std::to_string(t.mCurrentBid);
    const rules::PublicRecord& r = t.record();
    std::string mark;
    auto add = [&](const std::string& word) { mark += (mark.empty() ? "" : ", ") + word; };
    for (const rules::DoubleCall& d : r.doubles)
        if (d.seat == seat) add(d.kind == rules::DoubleKind::Double ? "Doubled" : "Redoubled");
    if (r.pair && r.pair->seat == seat) add("Pair");
    return mark;
}

// All four labels are worked out anew from the record, so it can be called after any change and as
// often as needed.
void TableCues::showSeatMarks(const GamePlayScript& t) {
    for (int s = 0; s < 4; ++s) setLabel(mSeatBid[std::size_t(s)], seatMark(t, s));
}

// A match ends one point beyond 5 either way, hence 6 and -6. Our side is tested first and one
// reason is given: 6 to 2 reads "Us +6, Them +2: Us passed +5".
std::string TableCues::gameOverReason(int ourScore, int theirScore) {
    std::string why;
    if (ourScore >= 6)
        why = "Us passed +5";
    else if (ourScore <= -6)
        why = "Us fell below -5";
    else if (theirScore >= 6)
        why = "Them passed +5";
    else if (theirScore <= -6)
        why = "Them fell below -5";
    return "Us " + signedText(ourScore) + ", Them " + signedText(theirScore) +
           (why.empty() ? "" : ": " + why);
}

std::string TableCues::revealNote(const std::string& who, const std::string& suit) {
    // In two short lines: the strip beside the notification is narrow.
    return who + " could not\nfollow " + suit;
}

// `text` must hold at least two lines, because the size below is unsigned and subtracts 2, and
// mSummary must exist; onHandScored sees to both.
void TableCues::showSummary(const std::string& text, const std::string& facts) {
    std::vector<std::string> lines;
    std::istringstream all(facts.empty() ? text : text + "\n" + facts);
    for (std::string line; std::getline(all, line);) lines.push_back(line);
    // The rules' facts take a line each below the two of every hand: the panel grows by them.
    constexpr float kLineGap = 34;
    // With one fact there are 3 lines: extra is 34, the panel 118 high, and the lines stand at 33,
    // -1 and -35. Half the extra goes above the old first line, so the block stays in the middle.
    const float extra = kLineGap * float(lines.size() - 2);
    if (auto* back = mSummary->getComponent<eng::Sprite>()) back->size = {600, 84 + extra};
    // Runs over all the line nodes, not just the lines there are, so those left from a longer
    // summary are emptied and hidden. Lines beyond kSummaryLines are not shown.
    for (std::size_t i = 0; i < kSummaryLines; ++i) {
        eng::Node* n = mSummary->child("Line" + std::to_string(i));
        if (!n) continue;
        n->setActive(i < lines.size());
        setLabel(n->getComponent<eng::Label>(), i < lines.size() ? lines[i] : "");
        n->setLocalPosition({0, 16 + extra / 2 - kLineGap * float(i), 0});
    }
}

void TableCues::showRevealNote(const std::string& text) {
    if (!mRevealNote) return;
    setLabel(labelOf(mRevealNote, "Text"), text);
    mRevealNote->setActive(!text.empty());
}

// Wipes what the hand before left on the table and notes the score, from which onHandScored works
// out the change. It has to run before any cue of the new hand is set.
void TableCues::onDeckReady(GamePlayScript& t) {
    mOurScoreBefore = t.mOurScore;
    mTheirScoreBefore = t.mTheirScore;
    showTurn(-1);
    for (eng::Label* l : mSeatBid) setLabel(l, "");
    if (mTrumpHint) mTrumpHint->setActive(false);
    if (mWinnerGlow) mWinnerGlow->setActive(false);
    setLabel(mSideTotals, "");
    showRevealNote("");
    if (mSummary) mSummary->setActive(false);
}

void TableCues::onMatchResumed(GamePlayScript& t, const SavedMatch&) {
    if (!t.hasPlayers()) return;  // between two hands: the next deal sets everything
    // A hand rebuilt after its auction and deal: the cues stand as they stood then.
    onDeckReady(t);
    // The order matters: onDeckReady has cleared everything, onAuctionWon writes the bare bid and
    // the totals, and showSeatMarks then adds the doubles and the Pair, which onAuctionWon would
    // have wiped.
    onAuctionWon(t, t.mHighestBidder);
    showSeatMarks(t);
    // As after the second half of the deal: this shows the trump hint, unless the trump was
    // already announced before the save.
    onHalfDealt(t, false);
}

// One light at most is on; a seat of -1 matches none and puts all four out.
void TableCues::showTurn(int seat) {
    for (int s = 0; s < 4; ++s)
        if (mTurnGlow[std::size_t(s)]) mTurnGlow[std::size_t(s)]->setActive(s == seat);
}

void TableCues::onTurn(GamePlayScript&, int seat) {
    showTurn(seat);
}

void TableCues::onBid(GamePlayScript&, int seat, int amount) {
    setLabel(mSeatBid[std::size_t(seat)], bidText(amount));
}

void TableCues::onForcedBid(GamePlayScript&, int seat) {
    setLabel(mSeatBid[std::size_t(seat)], "15");
}

void TableCues::onAuctionWon(GamePlayScript& t, int seat) {
    showTurn(-1);
    // Through the hand only the winner's bid stays by its name.
    for (int s = 0; s < 4; ++s)
        setLabel(mSeatBid[std::size_t(s)], s == seat ? "Bid " + std::to_string(t.mCurrentBid) : "");
    setLabel(mSideTotals, sideTotals(t));
}

void TableCues::onHalfDealt(GamePlayScript& t, bool first) {
    // The hint waits for the second half of the deal. The test for an announced trump matters when
    // a resumed hand comes through here with its trump already shown.
    if (first || !mTrumpHint || t.mIsTrumpAnnounced) return;
    // The bidder knows its trump; everybody else sees only that there is one.
    const bool userBid = t.mHighestBidder == 0;
    if (eng::Node* suit = mTrumpHint->child("Suit")) {
        // The picture below gets the real suit whoever bid; only this switch keeps a computer
        // seat's trump off the screen.
        suit->setActive(userBid);
        if (auto* image = suit->getComponent<eng::Image>())
            image->resource = "suits/" + Constants::SUIT_TO_SPRITE_MAP.at(t.mTrumpSuit);
    }
    if (eng::Node* back = mTrumpHint->child("Back")) back->setActive(!userBid);
    setLabel(labelOf(mTrumpHint, "Text"), userBid ? "Your trump" : "Trump hidden");
    setLabel(labelOf(mTrumpHint, "Note"), userBid ? "hidden from\nthe others" : "");
    mTrumpHint->setActive(true);
}

// The hint goes even when no note can be shown. The note names the suit of the led card, the one
// `seat` could not follow, and not the trump.
void TableCues::onTrumpRevealed(GamePlayScript& t, int seat) {
    if (mTrumpHint) mTrumpHint->setActive(false);
    eng::Node* led = t.getDroppedCard();
    if (!mRevealNote || !led) return;
    const std::string who = seat == 0 ? "You" : t.player(seat).mName;
    showRevealNote(revealNote(who, suitName(cardOf(led).suit())));
}

void TableCues::onDoubled(GamePlayScript& t, int) {
    showSeatMarks(t);
}

// Both are redrawn because the Pair changes the bid, which stands in the bidder's mark and in the
// totals.
void TableCues::onPairDeclared(GamePlayScript& t, int) {
    showSeatMarks(t);
    setLabel(mSideTotals, sideTotals(t));
}

void TableCues::onCardCounted(GamePlayScript& t, int seat, eng::Node*) {
    if (t.mPlayerToCardMap.size() < 4) {
        // Play order 0, 3, 2, 1: the next seat is one lower.
        showTurn((seat + 3) % 4);
        return;
    }
    showTurn(-1);
    if (!mWinnerGlow) return;
    // The fourth card completes the trick, so its winner is known now, before onTrickTaken; the
    // light stays on the winning card until then.
    const int winner = t.getTrickWinningPlayer().mID;
    for (const PlayerToCard& e : t.mPlayerToCardMap) {
        if (e.mID != winner) continue;
        const eng::Vec3 at = e.mCard->position();
        const auto* area = e.mCard->getComponent<eng::Collider>();
        const auto* sprite = e.mCard->getComponent<eng::Sprite>();
        auto* glow = mWinnerGlow->getComponent<eng::Sprite>();
        if (!area || !sprite || !glow) return;
        // The card is still landing: the light goes where it lands.
        const eng::Node* target = t.mDropTargets[std::size_t(winner)];
        const eng::Vec3 lands = target ? target->position() : at;
        const eng::Rect b = area->worldBounds();
        mWinnerGlow->setPosition({lands.x, lands.y, 0});
        // A little larger than the card, by 35% in width and 25% in height, so a rim shows around
        // it; the depth four below the card's keeps the light behind it.
        glow->size = {b.w * 1.35f, b.h * 1.25f};
        glow->depth = sprite->depth - 4;
        mWinnerGlow->setActive(true);
    }
}

void TableCues::onTrickTaken(GamePlayScript& t, int) {
    // The note of the reveal stays for the trick it happened in.
    showRevealNote("");
    if (mWinnerGlow) mWinnerGlow->setActive(false);
    // The trick's points are counted by now, so the totals are built again.
    setLabel(mSideTotals, sideTotals(t));
}

void TableCues::onHandScored(GamePlayScript& t, const std::string& result) {
    showTurn(-1);
    if (mSummary) {
        showSummary(
            handSummary(t, t.mOurScore - mOurScoreBefore, t.mTheirScore - mTheirScoreBefore),
            ruleFacts(t));
        // The summary is filled in either case but shown only between hands of a match; at the end
        // of a match the reason below takes its place.
        mSummary->setActive(result.empty());
    }
    setLabel(mGameOverReason, result.empty() ? "" : gameOverReason(t.mOurScore, t.mTheirScore));
}
