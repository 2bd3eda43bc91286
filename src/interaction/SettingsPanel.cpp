// The settings screen (see SettingsPanel.h).
#include "interaction/SettingsPanel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "interaction/GameSettings.h"
#include "interaction/SoundManager.h"
#include "interaction/UiParts.h"
#include "platform/Button.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace {

namespace names = settings_names;

// The rows of each page from the top, in the order they are built.
const std::vector<std::string> kRowNames{names::kSound, names::kVolume, names::kSpeed,
                                         names::kLevel, names::kPlayBy, names::kLastTrick,
                                         names::kSort};
// arrange finds captions and buttons by these names, and a name's place in the list sets its
// height. A row missing here would stay at {0, 0}, where addRow put it.
const std::vector<std::string> kRulesRowNames{names::kPreset, names::kAuction, names::kDealer,
                                              names::kPair,   names::kDouble,  names::kTrumpShown};

constexpr float kVeilWidth = 4000;
constexpr float kMargin = 24;  // kept free at the sides of a narrow screen

// Where the pieces of a page go, in virtual pixels of the screen.
struct Arrangement {
    eng::Vec2 panelSize;
    float boxY;  // the panel's middle on the screen; the rest is placed from it
    float titleY, titleSize;
    float firstRowY, rowGap;
    float captionX, captionSize;  // where a row's caption is: its middle, or its left edge
    bool captionsFromTheLeft;
    float choicesX, choicesBelow;  // the middle of a row's buttons, and how far below its caption
    eng::Vec2 choiceSize;
    float choiceGap, choiceTextSize;
    eng::Vec2 back, backSize;  // Back: as far below the last row as the panel's edge is below it
    eng::Vec2 aside;           // beside Back: "Table rules"; above it on the rules page: the note
};
// A wide screen: each row's caption left of its buttons.
constexpr Arrangement kWide{
    .panelSize = {900, 560},
    .boxY = 0,
    .titleY = 238,
    .titleSize = 30,
    .firstRowY = 180,
    .rowGap = 57,
    .captionX = -305,
    .captionSize = 22,
    .captionsFromTheLeft = false,
    .choicesX = 90,
    .choicesBelow = 0,
    .choiceSize = {130, 46},
    .choiceGap = 140,
    .choiceTextSize = 20,
    .back = {115, -234},
    .backSize = {200, 56},
    .aside = {-115, -234},
};
// A tall screen is narrow: each caption stands above its row, so that the text and the
// buttons are as large in the window as on a wide one (a tall screen's virtual pixel is
// smaller), and the panel keeps clear of the banner.
constexpr Arrangement kTall{
    .panelSize = {624, 1000},
    .boxY = 40,
    .titleY = 442,
    .titleSize = 36,
    .firstRowY = 364,
    .rowGap = 108,
    .captionX = -295,
    .captionSize = 26,
    .captionsFromTheLeft = true,
    .choicesX = 0,
    .choicesBelow = 46,
    .choiceSize = {140, 60},
    .choiceGap = 150,
    .choiceTextSize = 24,
    .back = {130, -442},
    .backSize = {240, 64},
    .aside = {-130, -442},
};
// The rules page has fewer rows with two longer values each: wider buttons, and the note
// between the last row and Back.
constexpr Arrangement kRulesWide = [] {
    // Six rows end at y = 180 - 57 * 5 = -105, which leaves room for the note at -168 above Back
    // at -234. Two buttons 215 apart and 200 wide keep a gap of 15.
    Arrangement a = kWide;
    a.choiceSize = {200, 46};
    a.choiceGap = 215;
    a.back = {0, -234};
    a.aside = {0, -168};
    return a;
}();
constexpr Arrangement kRulesTall = [] {
    // The last row's buttons are centred at 364 - 108 * 5 - 46 = -222 and reach down to -252, so
    // the note at -310 stands between them and Back at -442.
    Arrangement a = kTall;
    a.choiceSize = {260, 60};
    a.choiceGap = 280;
    a.back = {0, -442};
    a.aside = {0, -310};
    return a;
}();
// The chosen value is drawn bright, the others dimmed.
const eng::Color kChosen{};
const eng::Color kNotChosen{130, 130, 130, 255};
// The index is the number of the Volume button, so the order and the count must match the captions
// given in buildSettingsPanel.
const std::array<float, 4> kVolumes{0.25f, 0.5f, 0.75f, 1.0f};

// Runs after the row's choose has stored the value, so refresh and onChanged both see the new
// state. The whole panel is refreshed because one press can change other rows: a preset also sets
// the single rules below it.
void click(SettingsPanel& panel) {
    if (SoundManager::myInstance) SoundManager::myInstance->playSfx(0);
    panel.refresh();
    if (panel.onChanged) panel.onChanged();
}

// Creates a row's nodes at {0, 0} in the wide sizes; arrange gives them their real places and
// sizes later, finding them by name. `current` returns the index of the button to light, or -1 for
// none, and `choose` stores the value behind an index.
void addRow(eng::Node& box, SettingsPanel& panel, const char* name, const std::string& caption,
            const std::vector<std::string>& choices, std::function<int()> current,
            std::function<void(int)> choose, int depth) {
    auto& label = addLabel(box, std::string(name) + "Caption", {0, 0}, caption, kWide.captionSize,
                           depth + 1, true);
    label.align = eng::TextAlign::Left;
    SettingsPanel::Row row{&box, {}, std::move(current), std::move(choose)};
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // The handler keeps the row's index, not a reference, because mRows may move its elements
        // as it grows. The index is right because this row is pushed only after the loop, so
        // size() is still the place it will take. The panel is held by reference and must outlive
        // its buttons.
        eng::Button& b = makeButton(box, name + std::to_string(i), {0, 0}, kWide.choiceSize,
                                    depth + 1, choices[i], kWide.choiceTextSize,
                                    [&panel, rowIndex = panel.mRows.size(), i](eng::Button&) {
                                        panel.mRows[rowIndex].choose(int(i));
                                        click(panel);
                                    });
        row.choices.push_back(&b);
    }
    panel.mRows.push_back(std::move(row));
}

// Lays out either page, in either shape. It creates nothing and sets absolute values, so it can be
// repeated after each resize.
void arrange(eng::Node& box, const Arrangement& a, const std::vector<std::string>& rowNames,
             const char* backName) {
    box.setLocalPosition({0, a.boxY, 0});
    if (auto* panel = box.getComponent<eng::Sprite>()) panel->size = a.panelSize;
    if (eng::Node* title = box.child("Title")) {
        title->setLocalPosition({0, a.titleY, 0});
        setTextSize(title, a.titleSize);
    }
    for (std::size_t r = 0; r < rowNames.size(); ++r) {
        const std::string& name = rowNames[r];
        // The second row of the wide page, for example, stands at 180 - 57 * 1 = 123.
        const float y = a.firstRowY - a.rowGap * float(r);
        if (eng::Node* caption = box.child(name + "Caption")) {
            setTextSize(caption, a.captionSize);
            // A position is the middle of a label, so a caption that starts at the left edge moves
            // right by half its width: 200 wide on a tall screen gives -295 + 100 = -195. The text
            // size is set first because the width depends on it.
            const float halfWidth =
                a.captionsFromTheLeft ? caption->getComponent<eng::Label>()->size.x / 2 : 0;
            caption->setLocalPosition({a.captionX + halfWidth, y, 0});
        }
        // The buttons are counted by probing names from 0 up to the first one missing, so their
        // numbers must have no gaps: Volume0 to Volume3 give 4.
        int count = 0;
        while (box.child(name + std::to_string(count))) ++count;
        // Centres the group on choicesX. Four wide buttons start at 90 - 140 * 3 / 2 = -120 and
        // stand at -120, 20, 160 and 300.
        const float left = a.choicesX - a.choiceGap * float(count - 1) / 2;
        for (int i = 0; i < count; ++i)
            placeButton(box.child(name + std::to_string(i)),
                        {left + a.choiceGap * float(i), y - a.choicesBelow}, a.choiceSize,
                        a.choiceTextSize);
    }
    placeButton(box.child(backName), a.back, a.backSize, a.choiceTextSize);
    // Only the first page has this button and only the rules page has the note below, so both can
    // use the same `aside` place.
    placeButton(box.child(names::kTableRules), a.aside, a.backSize, a.choiceTextSize);
    if (eng::Node* note = box.child(names::kRulesNote)) {
        note->setLocalPosition({a.aside.x, a.aside.y, 0});
        setTextSize(note, a.choiceTextSize);
    }
}

// The level row's caption: while a match is under way a new level waits for the next match,
// and the caption says so (in two lines beside the buttons, in one line above them).
constexpr const char* kLevelCaption = "Computer level";
void captionTheLevel(eng::Node& box, bool waits) {
    eng::Node* caption = box.child(std::string(names::kLevel) + "Caption");
    const auto* panel = box.getComponent<eng::Sprite>();
    if (!caption || !panel) return;
    // The shape is read back from the panel's width, which arrange copies from the same constant,
    // so the exact comparison holds. arrange must therefore have run for the current shape before
    // this.
    const bool tall = panel->size.x == kTall.panelSize.x;
    const Arrangement& a = tall ? kTall : kWide;
    auto* label = caption->getComponent<eng::Label>();
    label->setText(!waits ? std::string(kLevelCaption)
                   : tall ? std::string(kLevelCaption) + " (from the next match)"
                          : std::string(kLevelCaption) + "\nfrom the next match");
    // The new text has another width, so the left edge is worked out again; the height stays as
    // arrange set it.
    const float halfWidth = a.captionsFromTheLeft ? label->size.x / 2 : 0;
    const eng::Vec3 at = caption->localPosition();
    caption->setLocalPosition({a.captionX + halfWidth, at.y, 0});
}
// Reads the waiting state back from the caption's text, since fitSettingsPanel is given the
// overlay but not the SettingsPanel that holds the flag. Both waiting forms, tall and wide, differ
// from the plain caption.
bool levelCaptionWaits(const eng::Node& box) {
    const eng::Node* caption = box.child(std::string(names::kLevel) + "Caption");
    return caption && caption->getComponent<eng::Label>()->text() != kLevelCaption;
}

// Gives the button closest to a stored volume, so a value between the steps still lights one. On a
// tie the lower step stays, as the comparison is strict: 0.375 gives index 0, the 25% button.
int nearestVolume(float v) {
    int best = 0;
    for (int i = 1; i < int(kVolumes.size()); ++i)
        if (std::fabs(kVolumes[std::size_t(i)] - v) < std::fabs(kVolumes[std::size_t(best)] - v))
            best = i;
    return best;
}

// The stored rules with one option changed; the change is saved at once.
void changeRules(eng::PreferenceStore& store, void (*change)(rules::TableRules&, int), int i) {
    // The rules are read afresh at each press, so options changed through other rows are kept when
    // the whole set is written back.
    rules::TableRules rules = settings::tableRules(store);
    change(rules, i);
    settings::setTableRules(store, rules);
}

void addRulesRows(eng::Node& box, SettingsPanel& panel, int depth) {
    // The lambdas below capture this reference, which stands for the store itself and not for a
    // local copy. They stay valid after this function returns, for as long as the store lives.
    eng::PreferenceStore& store = panel.world().preferences();
    using rules::TableRules;
    addRow(
        box, panel, names::kPreset, "Rules", {"Original", "Common"},
        [&store] {
            const TableRules rules = settings::tableRules(store);
            // Rules that match neither preset give -1, so refresh lights neither button. This
            // happens when a single option below is changed away from its preset.
            return rules == TableRules::original() ? 0 : rules == TableRules::common() ? 1 : -1;
        },
        [&store](int i) {
            settings::setTableRules(store, i == 0 ? TableRules::original() : TableRules::common());
        },
        depth);
    // The button index is cast to the enum and back, so the captions must follow the enumerators'
    // values. The same holds for the Dealer and Trump shown rows.
    addRow(
        box, panel, names::kAuction, "Auction", {"Open", "Pass is final"},
        [&store] { return int(settings::tableRules(store).auction); },
        [&store](int i) {
            changeRules(
                store, [](TableRules& r, int v) { r.auction = rules::AuctionRule(v); }, i);
        },
        depth);
    addRow(
        box, panel, names::kDealer, "Dealer", {"Three seats", "In turn"},
        [&store] { return int(settings::tableRules(store).dealer); },
        [&store](int i) {
            changeRules(
                store, [](TableRules& r, int v) { r.dealer = rules::DealerRule(v); }, i);
        },
        depth);
    addRow(
        box, panel, names::kPair, "Pair", {"Off", "On"},
        [&store] { return settings::tableRules(store).pair ? 1 : 0; },
        [&store](int i) {
            changeRules(
                store, [](TableRules& r, int v) { r.pair = v == 1; }, i);
        },
        depth);
    addRow(
        box, panel, names::kDouble, "Double", {"Off", "On"},
        [&store] { return settings::tableRules(store).doubling ? 1 : 0; },
        [&store](int i) {
            changeRules(
                store, [](TableRules& r, int v) { r.doubling = v == 1; }, i);
        },
        depth);
    addRow(
        box, panel, names::kTrumpShown, "Trump shown", {"Automatic", "On request"},
        [&store] { return int(settings::tableRules(store).trumpShown); },
        [&store](int i) {
            changeRules(
                store, [](TableRules& r, int v) { r.trumpShown = rules::TrumpShownRule(v); }, i);
        },
        depth);
}

// Plays the sound itself instead of calling click, because going back stores nothing and onChanged
// must not run. panel.back() decides whether this turns the page or closes the panel.
void addBackButton(eng::Node& box, SettingsPanel& panel, const char* name, int depth) {
    makeButton(box, name, {0, 0}, kWide.backSize, depth, "Back", kWide.choiceTextSize,
               [&panel](eng::Button&) {
                   if (SoundManager::myInstance) SoundManager::myInstance->playSfx(0);
                   panel.back();
               });
}

// Adds its rows to the same mRows as the first page, so a single refresh marks both pages. Places
// are left to fitSettingsPanel, and the page starts inactive so that the panel opens on the first
// one.
eng::Node& buildRulesPage(eng::Node& overlay, SettingsPanel& panel, int depth) {
    eng::Node& box = makeNode(overlay, names::kRulesBox, {0, 0});
    addSprite(box, "panel", kRulesWide.panelSize, depth + 1);
    addLabel(box, "Title", {0, 0}, "Table rules", kWide.titleSize, depth + 2, true);
    addRulesRows(box, panel, depth + 1);
    addLabel(box, names::kRulesNote, {0, 0}, "A change applies from the next match.",
             kWide.choiceTextSize, depth + 2);
    addBackButton(box, panel, names::kRulesBack, depth + 2);
    box.setActive(false);
    return box;
}

// Gives nullptr until buildSettingsPanel has set mPanel, so callers must test the result.
eng::Node* page(const SettingsPanel& panel, const char* name) {
    return panel.mPanel ? panel.mPanel->child(name) : nullptr;
}

}  // namespace

// Also serves as the way back from the rules page, so it sets both pages each time.
// mMatchInProgress must be up to date before the call, as the level's caption is written here. The
// overlay is switched on last, once the pages and the marks are ready.
void SettingsPanel::show() {
    if (eng::Node* first = page(*this, "Box")) {
        captionTheLevel(*first, mMatchInProgress);
        first->setActive(true);
    }
    if (eng::Node* rulesPage = page(*this, names::kRulesBox)) rulesPage->setActive(false);
    refresh();
    if (mPanel) mPanel->setActive(true);
}

void SettingsPanel::hide() {
    if (mPanel) mPanel->setActive(false);
}

bool SettingsPanel::isShowing() const {
    return mPanel && mPanel->activeSelf();
}

// Returns before hiding the first page if there is no rules page, so the panel is not left blank.
// The note appears only while a match is under way, since otherwise nothing has to wait.
void SettingsPanel::showTableRules() {
    eng::Node* rulesPage = page(*this, names::kRulesBox);
    if (!rulesPage) return;
    if (eng::Node* first = page(*this, "Box")) first->setActive(false);
    if (eng::Node* note = rulesPage->child(names::kRulesNote)) note->setActive(mMatchInProgress);
    rulesPage->setActive(true);
    refresh();
}

bool SettingsPanel::isShowingTableRules() const {
    const eng::Node* rulesPage = page(*this, names::kRulesBox);
    // The overlay must be tested too: hide() switches off only the overlay, so a panel closed from
    // the rules page leaves that page's own flag set until the next show().
    return isShowing() && rulesPage && rulesPage->activeSelf();
}

void SettingsPanel::back() {
    if (isShowingTableRules())
        show();
    else
        hide();
}

// Takes all marks from the stored values and keeps none of its own, so it may be called at any
// time, also for a page that is hidden.
void SettingsPanel::refresh() {
    std::vector<const eng::Node*> focusPlaced;
    for (Row& row : mRows) {
        const int chosen = row.current();
        // The keys start on what is chosen in the first row of a page that shows a choice:
        // Enter changes nothing.
        const bool leads = chosen >= 0 && std::find(focusPlaced.begin(), focusPlaced.end(),
                                                    row.page) == focusPlaced.end();
        // A row without a chosen value does not claim its page. With rules that match neither
        // preset, the Rules row gives -1 and the Auction row's chosen button gets the focus
        // instead.
        if (leads) focusPlaced.push_back(row.page);
        for (int i = 0; i < int(row.choices.size()); ++i) {
            eng::Button& choice = *row.choices[std::size_t(i)];
            if (auto* sprite = choice.node().getComponent<eng::Sprite>())
                sprite->color = i == chosen ? kChosen : kNotChosen;
            // Written for every button, so the mark of an earlier choice is cleared and at most
            // one button on a page keeps it.
            choice.focusFirst = leads && i == chosen;
        }
    }
}

void fitSettingsPanel(eng::Node& overlay, float uiWidth, bool tall) {
    const auto fit = [uiWidth](eng::Node& box, const Arrangement& a,
                               const std::vector<std::string>& rows, const char* backName) {
        arrange(box, a, rows, backName);
        // Shrinks but never enlarges. A wide panel on 800 virtual pixels gets (800 - 24) / 900,
        // about 0.86; from 924 upward it keeps its full size.
        const float scale = std::min(1.0f, (uiWidth - kMargin) / a.panelSize.x);
        box.setLocalScale({scale, scale, 1});
    };
    if (eng::Node* box = overlay.child("Box")) {
        const bool waits = levelCaptionWaits(*box);
        fit(*box, tall ? kTall : kWide, kRowNames, names::kBack);
        // Must follow fit: the caption takes its one-line or two-line form from the panel width
        // that fit has just set, and its place from the new text's width.
        captionTheLevel(*box, waits);
    }
    if (eng::Node* box = overlay.child(names::kRulesBox))
        fit(*box, tall ? kRulesTall : kRulesWide, kRulesRowNames, names::kRulesBack);
}

// Builds the nodes first, then lays them out, and sets mPanel last. Rows are appended to mRows
// without clearing it, so call this once for a panel.
eng::Node& buildSettingsPanel(eng::Node& uiRoot, SettingsPanel& panel, int depth,
                              eng::Vec2 uiSize) {
    eng::Node& overlay = makeNode(uiRoot, names::kPanel, {0, 0});
    makeVeil(overlay, {kVeilWidth, uiSize.y}, depth);
    eng::Node& box = makeNode(overlay, "Box", {0, 0});
    addSprite(box, "panel", kWide.panelSize, depth + 1);
    addLabel(box, "Title", {0, 0}, "Settings", kWide.titleSize, depth + 2, true);

    eng::PreferenceStore& store = panel.world().preferences();
    eng::AudioOutput& audio = panel.world().audio();
    addRow(
        box, panel, names::kSound, "Sound", {"Off", "On"},
        [&store] { return settings::soundOn(store) ? 1 : 0; },
        [&store](int i) { settings::setSoundOn(store, i == 1); }, depth + 1);
    addRow(
        box, panel, names::kVolume, "Volume", {"25%", "50%", "75%", "100%"},
        [&store] { return nearestVolume(settings::volume(store)); },
        [&store, &audio](int i) {
            // The volume is saved and also passed to the audio output, so the change is heard at
            // once and not only after the next start.
            settings::setVolume(store, kVolumes[std::size_t(i)]);
            audio.setVolume(settings::volume(store));
        },
        depth + 1);
    std::vector<std::string> speeds;
    // Buttons follow the order of kSpeeds, while the lit one is the speed's enum value, so the two
    // orders must agree.
    for (settings::Speed s : settings::kSpeeds) speeds.push_back(settings::speedName(s));
    addRow(
        box, panel, names::kSpeed, "Game speed", speeds,
        [&store] { return int(settings::speed(store)); },
        [&store](int i) { settings::setSpeed(store, settings::kSpeeds[std::size_t(i)]); },
        depth + 1);
    std::vector<std::string> levels;
    // This order must follow the enumerators' values, because a press casts the button index
    // straight to ai::Level.
    for (ai::Level l : {ai::Level::Classic, ai::Level::Good, ai::Level::Strong})
        levels.push_back(settings::levelTitle(l));
    addRow(
        box, panel, names::kLevel, kLevelCaption, levels,
        [&store] { return int(settings::computerLevel(store)); },
        [&store](int i) { settings::setComputerLevel(store, ai::Level(i)); }, depth + 1);
    addRow(
        box, panel, names::kPlayBy, "Play a card by", {"Drag", "Tap"},
        [&store] { return settings::tapToPlay(store) ? 1 : 0; },
        [&store](int i) { settings::setTapToPlay(store, i == 1); }, depth + 1);
    addRow(
        box, panel, names::kLastTrick, "Keep the last trick", {"Off", "On"},
        [&store] { return settings::keepLastTrick(store) ? 1 : 0; },
        [&store](int i) { settings::setKeepLastTrick(store, i == 1); }, depth + 1);
    addRow(
        box, panel, names::kSort, "Sort by rank", {"Off", "On"},
        [&store] { return settings::sortByRank(store) ? 1 : 0; },
        [&store](int i) { settings::setSortByRank(store, i == 1); }, depth + 1);

    makeButton(box, names::kTableRules, {0, 0}, kWide.backSize, depth + 2, "Table rules",
               kWide.choiceTextSize, [&panel](eng::Button&) {
                   if (SoundManager::myInstance) SoundManager::myInstance->playSfx(0);
                   panel.showTableRules();
               });
    addBackButton(box, panel, names::kBack, depth + 2);
    buildRulesPage(overlay, panel, depth);
    // Comes after both pages are built, since it places only nodes that exist. The shape is always
    // wide here, so a tall screen needs a further call to fitSettingsPanel.
    fitSettingsPanel(overlay, uiSize.x, false);
    panel.mPanel = &overlay;
    overlay.setActive(false);
    return overlay;
}
