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

constexpr float kVeilWidth = 4000;
constexpr eng::Vec2 kPanelSize{900, 560};
constexpr float kMargin = 24;  // kept free at the sides of a narrow screen
constexpr float kRowGap = 57;
constexpr float kFirstRowY = 180;
constexpr float kCaptionX = -305;
constexpr float kChoicesX = 90;  // the middle of a row's buttons
constexpr eng::Vec2 kChoiceSize{130, 46};
constexpr float kChoiceGap = 140;
constexpr float kCaptionSize = 20;
// The chosen value is drawn bright, the others dimmed.
const eng::Color kChosen{};
const eng::Color kNotChosen{130, 130, 130, 255};
const std::array<float, 4> kVolumes{0.25f, 0.5f, 0.75f, 1.0f};

void click(SettingsPanel& panel) {
    if (SoundManager::myInstance) SoundManager::myInstance->playSfx(0);
    panel.refresh();
    if (panel.onChanged) panel.onChanged();
}

void addRow(eng::Node& box, SettingsPanel& panel, int index, const char* name,
            const std::string& caption, const std::vector<std::string>& choices,
            std::function<int()> current, std::function<void(int)> choose, int depth) {
    const float y = kFirstRowY - kRowGap * float(index);
    auto& label =
        addLabel(box, std::string(name) + "Caption", {kCaptionX, y}, caption, 22, depth + 1, true);
    label.align = eng::TextAlign::Left;
    SettingsPanel::Row row{{}, std::move(current), std::move(choose)};
    const float left = kChoicesX - kChoiceGap * float(choices.size() - 1) / 2;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        eng::Button& b =
            makeButton(box, name + std::to_string(i), {left + kChoiceGap * float(i), y},
                       kChoiceSize, depth + 1, choices[i], kCaptionSize,
                       [&panel, rowIndex = panel.mRows.size(), i](eng::Button&) {
                           panel.mRows[rowIndex].choose(int(i));
                           click(panel);
                       });
        row.choices.push_back(&b);
    }
    panel.mRows.push_back(std::move(row));
}

int nearestVolume(float v) {
    int best = 0;
    for (int i = 1; i < int(kVolumes.size()); ++i)
        if (std::fabs(kVolumes[std::size_t(i)] - v) < std::fabs(kVolumes[std::size_t(best)] - v))
            best = i;
    return best;
}

}  // namespace

void SettingsPanel::show() {
    refresh();
    if (mPanel) mPanel->setActive(true);
}

void SettingsPanel::hide() {
    if (mPanel) mPanel->setActive(false);
}

bool SettingsPanel::isShowing() const {
    return mPanel && mPanel->activeSelf();
}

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

void fitSettingsPanel(eng::Node& overlay, float uiWidth) {
    const float fit = std::min(1.0f, (uiWidth - kMargin) / kPanelSize.x);
    if (eng::Node* box = overlay.child("Box")) box->setLocalScale({fit, fit, 1});
}

eng::Node& buildSettingsPanel(eng::Node& uiRoot, SettingsPanel& panel, int depth,
                              eng::Vec2 uiSize) {
    eng::Node& overlay = makeNode(uiRoot, names::kPanel, {0, 0});
    makeVeil(overlay, {kVeilWidth, uiSize.y}, depth);
    eng::Node& box = makeNode(overlay, "Box", {0, 0});
    fitSettingsPanel(overlay, uiSize.x);
    addSprite(box, "panel", kPanelSize, depth + 1);
    addLabel(box, "Title", {0, 238}, "Settings", 30, depth + 2, true);

    eng::PreferenceStore& store = panel.world().preferences();
    eng::AudioOutput& audio = panel.world().audio();
    int row = 0;
    addRow(
        box, panel, row++, names::kSound, "Sound", {"Off", "On"},
        [&store] { return settings::soundOn(store) ? 1 : 0; },
        [&store](int i) { settings::setSoundOn(store, i == 1); }, depth + 1);
    addRow(
        box, panel, row++, names::kVolume, "Volume", {"25%", "50%", "75%", "100%"},
        [&store] { return nearestVolume(settings::volume(store)); },
        [&store, &audio](int i) {
            settings::setVolume(store, kVolumes[std::size_t(i)]);
            audio.setVolume(settings::volume(store));
        },
        depth + 1);
    std::vector<std::string> speeds;
    for (settings::Speed s : settings::kSpeeds) speeds.push_back(settings::speedName(s));
    addRow(
        box, panel, row++, names::kSpeed, "Game speed", speeds,
        [&store] { return int(settings::speed(store)); },
        [&store](int i) { settings::setSpeed(store, settings::kSpeeds[std::size_t(i)]); },
        depth + 1);
    std::vector<std::string> levels;
    for (ai::Level l : {ai::Level::Classic, ai::Level::Good, ai::Level::Strong})
        levels.push_back(settings::levelTitle(l));
    addRow(
        box, panel, row++, names::kLevel, "Computer level", levels,
        [&store] { return int(settings::computerLevel(store)); },
        [&store](int i) { settings::setComputerLevel(store, ai::Level(i)); }, depth + 1);
    addRow(
        box, panel, row++, names::kPlayBy, "Play a card by", {"Drag", "Tap"},
        [&store] { return settings::tapToPlay(store) ? 1 : 0; },
        [&store](int i) { settings::setTapToPlay(store, i == 1); }, depth + 1);
    addRow(
        box, panel, row++, names::kLastTrick, "Keep the last trick", {"Off", "On"},
        [&store] { return settings::keepLastTrick(store) ? 1 : 0; },
        [&store](int i) { settings::setKeepLastTrick(store, i == 1); }, depth + 1);
    addRow(
        box, panel, row++, names::kSort, "Sort by rank", {"Off", "On"},
        [&store] { return settings::sortByRank(store) ? 1 : 0; },
        [&store](int i) { settings::setSortByRank(store, i == 1); }, depth + 1);

    // As far below the last row as the panel's edge is below it.
    makeButton(box, names::kBack, {0, -234}, {200, 56}, depth + 2, "Back", kCaptionSize,
               [&panel](eng::Button&) {
                   if (SoundManager::myInstance) SoundManager::myInstance->playSfx(0);
                   panel.hide();
               });
    panel.mPanel = &overlay;
    overlay.setActive(false);
    return overlay;
}
