// The statistics screen's controller (see StatisticsScreen.h).
#include "shell/StatisticsScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "interaction/GameSettings.h"
#include "interaction/SceneNames.h"
#include "interaction/SoundManager.h"
#include "interaction/UiParts.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "shell/StatisticsFile.h"

namespace {

// Draws one rule set's figures as a table with a column per computer level, and the last match as
// a bar chart. start takes the rule set from the preferences, and refresh rebuilds both parts from
// the statistics service. The rules button changes the set, a confirmed reset changes the figures,
// and both then call refresh, since nothing here redraws by itself. Without the service the screen
// still draws, from empty statistics.
constexpr int kDepth = 3;
constexpr int kMaxColumns = 3;
constexpr float kRowHeight = 24;
constexpr float kChartWidth = 540;
const eng::Color kOurs{236, 176, 52, 255};
const eng::Color kTheirs{200, 60, 60, 255};

std::string whole(long v) {
    return std::to_string(v);
}

// With no contract held there is no average, and averageBid's 0 would read like a real figure, so
// a dash is shown. Three contracts adding up to 52 give "17.3".
std::string average(const BidFigures& f) {
    if (f.bidsWon == 0) return "-";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", f.averageBid());
    return buf;
}

// Zero is the field's starting value and means that no bid has been made yet.
std::string highest(const BidFigures& f) {
    return f.highestBidMade ? std::to_string(f.highestBidMade) : "-";
}

// The value is a plain function pointer, so the lambdas in kRows cannot capture anything; each
// works from the level's figures alone.
struct Row {
    const char* name;
    std::string (*value)(const LevelStatistics&);
};

// The order here is the order on the screen, and the indented names rely on the heading above
// them. Space is tight: the 18th row stands 439 below the table's origin, which is y -179 in the
// wide layout, while the Reset and Back buttons begin at -201. One more row would run into them.
const Row kRows[] = {
    {"Matches played", [](const LevelStatistics& s) { return whole(s.matchesPlayed); }},
    {"Matches won", [](const LevelStatistics& s) { return whole(s.matchesWon); }},
    {"Matches lost", [](const LevelStatistics& s) { return whole(s.matchesLost); }},
    {"Abandoned", [](const LevelStatistics& s) { return whole(s.matchesAbandoned); }},
    {"Hands played", [](const LevelStatistics& s) { return whole(s.handsPlayed); }},
    {"Your side: bids won", [](const LevelStatistics& s) { return whole(s.side.bidsWon); }},
    {"  bids made", [](const LevelStatistics& s) { return whole(s.side.bidsMade); }},
    {"  average bid", [](const LevelStatistics& s) { return average(s.side); }},
    {"  highest bid made", [](const LevelStatistics& s) { return highest(s.side); }},
    {"  points taken", [](const LevelStatistics& s) { return whole(s.side.pointsTaken); }},
    {"You: bids won", [](const LevelStatistics& s) { return whole(s.you.bidsWon); }},
    {"  bids made", [](const LevelStatistics& s) { return whole(s.you.bidsMade); }},
    {"  average bid", [](const LevelStatistics& s) { return average(s.you); }},
    {"  highest bid made", [](const LevelStatistics& s) { return highest(s.you); }},
    {"  points taken", [](const LevelStatistics& s) { return whole(s.you.pointsTaken); }},
    {"Winning streak", [](const LevelStatistics& s) { return whole(s.currentStreak); }},
    {"Best streak", [](const LevelStatistics& s) { return whole(s.bestStreak); }},
    {"Hints used", [](const LevelStatistics& s) { return whole(s.hintsUsed); }},
};

// The nodes go at once because refresh creates new ones of the same names straight afterwards.
void clearChildren(eng::Node& node) {
    const std::vector<eng::Node*> old = node.children();  // destroying changes the list
    for (eng::Node* child : old) child->destroyImmediate();
}

// A label whose text starts (Left) or ends (Right) at `at`, or is centred on it.
eng::Label& cell(eng::Node& parent, const std::string& name, eng::Vec2 at, const std::string& text,
                 float size, eng::TextAlign align, bool bold = false) {
    constexpr float kBox = 400;  // wider than any text here: the text is moved within it
    // A label is placed by its centre, so the box is moved half its width to bring the wanted edge
    // to `at`. A right-aligned cell at x 260 is centred on 60 and spans -140 to 260.
    const float shift = align == eng::TextAlign::Left    ? kBox / 2
                        : align == eng::TextAlign::Right ? -kBox / 2
                                                         : 0;
    eng::Label& label = addLabel(parent, name, {at.x + shift, at.y}, text, size, kDepth, bold);
    label.align = align;
    if (align != eng::TextAlign::Center) label.size.x = kBox;
    return label;
}

void bar(eng::Node& chart, const std::string& name, float x, float width, int value,
         eng::Color color) {
    // A score of zero leaves a gap in the chart instead of a sprite without height.
    if (value == 0) return;
    const float height = std::abs(float(value)) * StatisticsScreen::kPixelsPerPoint;
    // The sprite is centred at half its signed height, so one end rests on the axis. A score of -3
    // is 72 high, centred at -36, and hangs from 0 down to -72.
    eng::Sprite& s =
        addSprite(makeNode(chart, name, {x, float(value) * StatisticsScreen::kPixelsPerPoint / 2}),
                  "white", {width, height}, kDepth);
    s.color = color;
}

}  // namespace

// The result can be null, so each caller tests it before use.
StatisticsFile* StatisticsScreen::file() {
    return world().service<StatisticsFile>();
}

void StatisticsScreen::start() {
    // This is the same text the hands are counted under, so it serves directly as the key for
    // levelsUnder. It must be set before refresh looks the figures up.
    mRules = rules::describe(settings::tableRules(world().preferences()));
    refresh();
}

std::vector<std::string> StatisticsScreen::rulesToShow() {
    std::vector<std::string> sets =
        file() ? file()->statistics().rulesPlayed() : std::vector<std::string>{};
    // The list is therefore never empty, which onNextRules relies on for front(). A set without
    // figures is listed only while it is the one shown: once the player turns to another, it drops
    // out.
    if (std::find(sets.begin(), sets.end(), mRules) == sets.end()) sets.push_back(mRules);
    return sets;
}

void StatisticsScreen::onNextRules() {
    playClick();
    const std::vector<std::string> sets = rulesToShow();
    const auto at = std::find(sets.begin(), sets.end(), mRules);
    // The last set wraps round to the first; with a single set the same one is shown again.
    mRules = (at == sets.end() || at + 1 == sets.end()) ? sets.front() : *(at + 1);
    refresh();
}

void StatisticsScreen::update() {
    if (!world().input().backKeyDown()) return;
    // The back key answers an open question with No first, and leaves the screen only when none is
    // showing.
    if (mResetDialog && mResetDialog->activeSelf())
        onResetNO();
    else
        onBack();
}

void StatisticsScreen::playClick() {
    if (SoundManager::myInstance) SoundManager::myInstance->playSfx(0);
}

void StatisticsScreen::onBack() {
    playClick();
    world().loadScene(SceneNames::TITLE);
}

void StatisticsScreen::onReset() {
    playClick();
    if (mResetDialog) mResetDialog->setActive(true);
}

void StatisticsScreen::onResetYES() {
    playClick();
    // This clears every rule set and the last match, not just the set shown; mRules stays as it
    // was.
    if (StatisticsFile* f = file()) f->reset();
    if (mResetDialog) mResetDialog->setActive(false);
    refresh();
}

void StatisticsScreen::onResetNO() {
    playClick();
    if (mResetDialog) mResetDialog->setActive(false);
}

void StatisticsScreen::refresh() {
    static const Statistics kNone;
    // Both choices are const objects that outlive this call, so the reference binds without a copy
    // and the column pointers taken below stay valid.
    const Statistics& stats = file() ? file()->statistics() : kNone;

    if (mRulesButton)
        if (eng::Node* caption = mRulesButton->child("Caption")) {
            auto* label = caption->getComponent<eng::Label>();
            label->setText("Rules: " + settings::rulesTitle(mRules));
            // A long list of options gets a smaller text rather than running out of the button.
            constexpr float kSize = 22, kRoom = 0.9f;
            // The full size is set again before measuring, or a caption shrunk for a long rule set
            // would stay small for the next one.
            label->setFontSize(kSize);
            const float widest = mRulesButton->getComponent<eng::Sprite>()->size.x * kRoom;
            // On a button 320 wide the limit is 288, so a caption measuring 360 at size 22 comes
            // down to 17.6.
            if (label->size.x > widest) label->setFontSize(kSize * widest / label->size.x);
        }

    if (mTable) {
        clearChildren(*mTable);
        // The levels played most, most first.
        std::vector<std::pair<std::string, const LevelStatistics*>> columns;
        for (const auto& [level, s] : stats.levelsUnder(mRules)) columns.emplace_back(level, &s);
        // Levels with equal hands keep the map's order, by key, so columns do not swap places
        // between refreshes.
        std::stable_sort(columns.begin(), columns.end(), [](const auto& a, const auto& b) {
            return a.second->handsPlayed > b.second->handsPlayed;
        });
        // Columns end at 260, 370 and 480. In the wide layout a fourth would end at x 0, up
        // against the chart's limit labels, which end at 22.
        if (columns.size() > std::size_t(kMaxColumns)) columns.resize(kMaxColumns);
        if (columns.empty())
            cell(*mTable, "Empty", {0, -60},
                 stats.rulesPlayed().empty() ? "No hands played yet"
                                             : "No hands played under these rules yet",
                 26, eng::TextAlign::Left);
        for (std::size_t c = 0; c < columns.size(); ++c)
            cell(*mTable, "Level" + std::to_string(c), {260 + 110 * float(c), 0},
                 settings::levelTitle(columns[c].first), 22, eng::TextAlign::Right, true);
        // The first row starts 31.2 down, a little more than one row, to clear the level headings
        // at 0.
        float y = -kRowHeight * 1.3f;
        int r = 0;
        // With no figures the row names would only crowd the message.
        for (const Row& row : columns.empty() ? std::span<const Row>{} : std::span{kRows}) {
            cell(*mTable, "Row" + std::to_string(r), {0, y}, row.name, 21, eng::TextAlign::Left);
            for (std::size_t c = 0; c < columns.size(); ++c)
                cell(*mTable, "Cell" + std::to_string(r) + "_" + std::to_string(c),
                     {260 + 110 * float(c), y}, row.value(*columns[c].second), 21,
                     eng::TextAlign::Right);
            y -= kRowHeight;
            ++r;
        }
    }

    if (mChart) {
        clearChildren(*mChart);
        // The chart follows the last match whatever rule set the table shows, so turning the rules
        // leaves it the same.
        const auto& scores = stats.lastMatchScores;
        cell(*mChart, "Caption", {kChartWidth / 2, 190},
             scores.empty()
                 ? "No match played yet"
                 : "Score after each hand (" + settings::levelTitle(stats.lastMatchLevel) +
                       (stats.lastMatchRules == Statistics::kOriginalRules
                            ? ""
                            : ", " + settings::rulesTitle(stats.lastMatchRules)) +
                       ")",
             22, eng::TextAlign::Center, true);
        addSprite(makeNode(*mChart, "Axis", {kChartWidth / 2, 0}), "white", {kChartWidth, 2},
                  kDepth)
            .color = {255, 255, 255, 160};
        // Faint lines at +5 and -5: a side beyond them has ended the match.
        for (int limit : {5, -5}) {
            const float y = float(limit) * kPixelsPerPoint;
            addSprite(makeNode(*mChart, "Limit" + std::to_string(limit), {kChartWidth / 2, y}),
                      "white", {kChartWidth, 1}, kDepth)
                .color = {255, 255, 255, 60};
            // std::to_string writes a minus but no plus, so the plus is added for the upper line.
            cell(*mChart, "LimitLabel" + std::to_string(limit), {-8, y},
                 (limit > 0 ? "+" : "") + std::to_string(limit), 16, eng::TextAlign::Right);
        }
        // The check avoids dividing by zero; with no scores the loop below draws nothing.
        const float slot = scores.empty() ? 0 : kChartWidth / float(scores.size());
        // Bars are 18 wide up to 12 hands and narrower after that. With 30 hands a slot is 18 and
        // each bar 7.2, so a pair fills 14.4 and leaves a gap before the next hand.
        const float width = std::min(18.0f, slot * 0.4f);
        for (std::size_t i = 0; i < scores.size(); ++i) {
            // This is the middle of the hand's slot, where its two bars meet. With 10 hands the
            // first middle is 27: ours covers 9 to 27 and theirs 27 to 45.
            const float x = slot * (float(i) + 0.5f);
            bar(*mChart, "Ours" + std::to_string(i), x - width / 2, width, scores[i][0], kOurs);
            bar(*mChart, "Theirs" + std::to_string(i), x + width / 2, width, scores[i][1], kTheirs);
        }
        // The legend takes its colours from the constants the bars use, so the two cannot drift
        // apart, and it is left out when there are no bars to explain.
        if (!scores.empty()) {
            cell(*mChart, "Us", {0, -170}, "Us", 20, eng::TextAlign::Left, true).color = kOurs;
            cell(*mChart, "Them", {60, -170}, "Them", 20, eng::TextAlign::Left, true).color =
                kTheirs;
            cell(*mChart, "Hands", {kChartWidth, -170},
                 std::to_string(scores.size()) + (scores.size() == 1 ? " hand" : " hands"), 20,
                 eng::TextAlign::Right);
        }
    }
}
