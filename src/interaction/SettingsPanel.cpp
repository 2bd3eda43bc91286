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

// The rows from the top, in the order they are built.
constexpr std::array<const char*, 7> kRowNames{names::kSound, names::kVolume, names::kSpeed,
                                               names::kLevel, names::kPlayBy, names::kLastTrick,
                                               names::kSort};

// The veil hangs on the overlay, not on the box, so the scaling of a narrow screen does not shrink
// it.
constexpr float kVeilWidth = 4000;
constexpr float kMargin = 24;  // kept free at the sides of a narrow screen

// Where the pieces of the panel go, in virtual pixels of the screen.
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
    .back = {0, -234},
    .backSize = {200, 56},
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
    .back = {0, -442},
    .backSize = {240, 64},
};
// The chosen value is drawn bright, the others dimmed.
const eng::Color kChosen{};
const eng::Color kNotChosen{130, 130, 130, 255};
// The position here is the button's number in the volume row, so the order must match the
// percentages captioned in buildSettingsPanel.
const std::array<float, 4> kVolumes{0.25f, 0.5f, 0.75f, 1.0f};

// The common end of every choice. It runs after the value is stored, so refresh reads the new one,
// and onChanged comes last, when the store and the colours already agree.
void click(SettingsPanel& panel) {
    if (SoundManager::myInstance) SoundManager::myInstance->playSfx(0);
    panel.refresh();
    if (panel.onChanged) panel.onChanged();
}

// Everything is created at the origin; arrange finds the pieces later by name, the caption as name
// plus "Caption" and the buttons as name plus 0, 1 and so on. The index that current returns and
// choose receives is the position in choices.
void addRow(eng::Node& box, SettingsPanel& panel, const char* name, const std::string& caption,
            const std::vector<std::string>& choices, std::function<int()> current,
            std::function<void(int)> choose, int depth) {
    auto& label = addLabel(box, std::string(name) + "Caption", {0, 0}, caption, kWide.captionSize,
                           depth + 1, true);
    label.align = eng::TextAlign::Left;
    SettingsPanel::Row row{{}, std::move(current), std::move(choose)};
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // The row joins mRows only after this loop, so the handler keeps the index the row will
        // get (0 for the first) and looks it up at each press. The panel is held by reference and
        // must outlive its buttons.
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

// A null node is accepted, so the result of child() can be passed on unchecked.
void setTextSize(eng::Node* node, float size) {
    if (auto* label = node ? node->getComponent<eng::Label>() : nullptr) label->setFontSize(size);
}

// The sprite and the touch area get the same size, so that what can be pressed matches what is
// drawn.
void placeButton(eng::Node* button, eng::Vec2 at, eng::Vec2 size, float textSize) {
    if (!button) return;
    button->setLocalPosition({at.x, at.y, 0});
    if (auto* sprite = button->getComponent<eng::Sprite>()) sprite->size = size;
    if (auto* area = button->getComponent<eng::Collider>()) area->size = size;
    setTextSize(button->child("Caption"), textSize);
}

// Sets absolute positions and sizes only, so it can be applied again to the same box to change
// between the wide and the tall arrangement.
void arrange(eng::Node& box, const Arrangement& a) {
    box.setLocalPosition({0, a.boxY, 0});
    if (auto* panel = box.getComponent<eng::Sprite>()) panel->size = a.panelSize;
    if (eng::Node* title = box.child("Title")) {
        title->setLocalPosition({0, a.titleY, 0});
        setTextSize(title, a.titleSize);
    }
    for (std::size_t r = 0; r < kRowNames.size(); ++r) {
        const std::string name = kRowNames[r];
        const float y = a.firstRowY - a.rowGap * float(r);
        if (eng::Node* caption = box.child(name + "Caption")) {
            // The text size is set before the width is read, because a left-aligned caption is
            // placed by its middle: one 100 wide with its left edge at -295 goes to -245.
            setTextSize(caption, a.captionSize);
            const float halfWidth =
                a.captionsFromTheLeft ? caption->getComponent<eng::Label>()->size.x / 2 : 0;
            caption->setLocalPosition({a.captionX + halfWidth, y, 0});
        }
        // Buttons are counted by name until one is missing, so their numbers must run from 0
        // without a gap.
        int count = 0;
        while (box.child(name + std::to_string(count))) ++count;
        // Centres the buttons on choicesX. On a wide screen four choices start at 90 - 140 * 3 / 2
        // = -120 and two start at 20.
        const float left = a.choicesX - a.choiceGap * float(count - 1) / 2;
        for (int i = 0; i < count; ++i)
            placeButton(box.child(name + std::to_string(i)),
                        {left + a.choiceGap * float(i), y - a.choicesBelow}, a.choiceSize,
                        a.choiceTextSize);
    }
    placeButton(box.child(names::kBack), a.back, a.backSize, a.choiceTextSize);
}

// Gives the button closest to a volume that may lie between the steps: 0.6 lights 50%. A tie keeps
// the lower step, as 0.375 gives 25%, and silence also shows as 25%. The stored value is left as
// it is.
int nearestVolume(float v) {
    int best = 0;
    for (int i = 1; i < int(kVolumes.size()); ++i)
        if (std::fabs(kVolumes[std::size_t(i)] - v) < std::fabs(kVolumes[std::size_t(best)] - v))
            best = i;
    return best;
}

}  // namespace

// Refreshed before it appears, since the settings may have changed while the panel was hidden.
void SettingsPanel::show() {
    refresh();
    if (mPanel) mPanel->setActive(true);
}

void SettingsPanel::hide() {
    if (mPanel) mPanel->setActive(false);
}

// Read from the node itself, so there is no separate flag to keep in step; false until the panel
// is built.
bool SettingsPanel::isShowing() const {
    return mPanel && mPanel->activeSelf();
}

// Reads each row's value anew through current instead of remembering the last press, so it also
// picks up changes made elsewhere.
void SettingsPanel::refresh() {
    for (Row& row : mRows) {
        const int chosen = row.current();
        for (int i = 0; i < int(row.choices.size()); ++i) {
            eng::Button& choice = *row.choices[std::size_t(i)];
            if (auto* sprite = choice.node().getComponent<eng::Sprite>())
                sprite->color = i == chosen ? kChosen : kNotChosen;
            // The keys start on what is chosen in the first row: Enter changes nothing.
            choice.focusFirst = &row == &mRows.front() && i == chosen;
        }
    }
}

void fitSettingsPanel(eng::Node& overlay, float uiWidth, bool tall) {
    eng::Node* box = overlay.child("Box");
    if (!box) return;
    const Arrangement& a = tall ? kTall : kWide;
    arrange(*box, a);
    // Only shrinks, never enlarges: the wide panel on 800 units is scaled by 776 / 900, about
    // 0.86, while the tall one on 1000 units stays at 1.
    const float fit = std::min(1.0f, (uiWidth - kMargin) / a.panelSize.x);
    box->setLocalScale({fit, fit, 1});
}

// Call it once for a panel: addRow appends to mRows, so a second call would add the rows again.
// The veil lies at depth, the box one above it, and the texts and buttons higher still. The
// overlay is returned hidden.
eng::Node& buildSettingsPanel(eng::Node& uiRoot, SettingsPanel& panel, int depth,
                              eng::Vec2 uiSize) {
    eng::Node& overlay = makeNode(uiRoot, names::kPanel, {0, 0});
    makeVeil(overlay, {kVeilWidth, uiSize.y}, depth);
    eng::Node& box = makeNode(overlay, "Box", {0, 0});
    addSprite(box, "panel", kWide.panelSize, depth + 1);
    addLabel(box, "Title", {0, 0}, "Settings", kWide.titleSize, depth + 2, true);

    // The row handlers keep references to these two, so both must live as long as the panel.
    eng::PreferenceStore& store = panel.world().preferences();
    eng::AudioOutput& audio = panel.world().audio();
    // The row added first is where refresh starts the keyboard focus. Heights come from kRowNames
    // instead, so a new row must be listed there too or its pieces stay at the origin.
    addRow(
        box, panel, names::kSound, "Sound", {"Off", "On"},
        [&store] { return settings::soundOn(store) ? 1 : 0; },
        [&store](int i) { settings::setSoundOn(store, i == 1); }, depth + 1);
    addRow(
        box, panel, names::kVolume, "Volume", {"25%", "50%", "75%", "100%"},
        [&store] { return nearestVolume(settings::volume(store)); },
        [&store, &audio](int i) {
            settings::setVolume(store, kVolumes[std::size_t(i)]);
            // Passed to the audio output as well, so that the change is heard at once; reading it
            // back gives the clamped value.
            audio.setVolume(settings::volume(store));
        },
        depth + 1);
    // The captions follow kSpeeds while the lit button is the enum's number, so kSpeeds must stay
    // in enum order.
    std::vector<std::string> speeds;
    for (settings::Speed s : settings::kSpeeds) speeds.push_back(settings::speedName(s));
    addRow(
        box, panel, names::kSpeed, "Game speed", speeds,
        [&store] { return int(settings::speed(store)); },
        [&store](int i) { settings::setSpeed(store, settings::kSpeeds[std::size_t(i)]); },
        depth + 1);
    // The casts between button number and level rely on Classic, Good and Strong being 0, 1 and 2,
    // in the order listed here.
    std::vector<std::string> levels;
    for (ai::Level l : {ai::Level::Classic, ai::Level::Good, ai::Level::Strong})
        levels.push_back(settings::levelTitle(l));
    addRow(
        box, panel, names::kLevel, "Computer level", levels,
        [&store] { return int(settings::computerLevel(store)); },
        [&store](int i) { settings::setComputerLevel(store, ai::Level(i)); }, depth + 1);
    // The second button stores the flag as on, so swapping the captions would reverse their
    // meaning.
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

    // Back belongs to no row: it stores nothing and does not raise onChanged, as each choice was
    // saved when pressed.
    makeButton(box, names::kBack, {0, 0}, kWide.backSize, depth + 2, "Back", kWide.choiceTextSize,
               [&panel](eng::Button&) {
                   if (SoundManager::myInstance) SoundManager::myInstance->playSfx(0);
                   panel.hide();
               });
    // Must follow the last piece added, as this gives them all their places. The wide arrangement
    // is the start; a tall screen needs another call with tall set.
    fitSettingsPanel(overlay, uiSize.x, false);
    panel.mPanel = &overlay;
    overlay.setActive(false);
    return overlay;
}
