// "How do you play?" (see FirstPlayPanel.h).
#include "shell/FirstPlayPanel.h"

#include <algorithm>
#include <array>
#include <string>

#include "interaction/GameSettings.h"
#include "interaction/SoundManager.h"
#include "interaction/UiParts.h"
#include "platform/Button.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "table/RunRules.h"

namespace {

namespace names = first_play_names;

// Builds, lays out and runs the panel that asks for the table rules and the computer level.
// buildFirstPlayPanel makes the nodes, all at the middle, and fitFirstPlayPanel then finds them
// again by name to place and size them, so both must use the same names. Clicks go to the
// FirstPlayPanel component: a level click changes only mLevel and the colours, while a click on a
// rule set stores both choices, hides the overlay and calls onChosen. Until the build has set
// mPanel, show() has nothing to open.
constexpr float kVeilWidth = 4000;
constexpr float kMargin = 24;
constexpr std::array<ai::Level, 3> kLevels{ai::Level::Classic, ai::Level::Good, ai::Level::Strong};
const eng::Color kChosen{};
const eng::Color kNotChosen{130, 130, 130, 255};

// Where the pieces go, in virtual pixels from the panel's middle.
struct Arrangement {
    eng::Vec2 panelSize;
    float titleY, titleSize;
    float presetX, presetY;  // the two sets side by side, each with its line below
    eng::Vec2 presetSize;
    // aboutBelow is a distance down from presetY, not a position: y grows upward, so the wide
    // layout puts the line at 95 - 62 = 33.
    float presetTextSize, aboutBelow, aboutSize;
    float levelCaptionY, levelY, levelGap;
    eng::Vec2 levelSize;
    float levelTextSize, noteY;
};
// The outer edges have to stay within half the panel's width: here the sets reach 185 + 160 = 345
// and the levels 175 + 80 = 255, of 390.
constexpr Arrangement kWide{
    .panelSize = {780, 460},
    .titleY = 185,
    .titleSize = 32,
    .presetX = 185,
    .presetY = 95,
    .presetSize = {320, 76},
    .presetTextSize = 30,
    .aboutBelow = 62,
    .aboutSize = 19,
    .levelCaptionY = -45,
    .levelY = -100,
    .levelGap = 175,
    .levelSize = {160, 52},
    .levelTextSize = 22,
    .noteY = -180,
};
// A tall screen's virtual pixel is smaller: larger text and buttons for the same size in the
// window.
constexpr Arrangement kTall{
    .panelSize = {624, 640},
    .titleY = 265,
    .titleSize = 38,
    .presetX = 150,
    .presetY = 150,
    .presetSize = {280, 90},
    .presetTextSize = 34,
    .aboutBelow = 74,
    .aboutSize = 26,
    .levelCaptionY = -20,
    .levelY = -90,
    .levelGap = 195,
    .levelSize = {180, 66},
    .levelTextSize = 26,
    .noteY = -230,
};

// Takes null, so that the result of child() can be passed straight in.
void place(eng::Node* node, eng::Vec2 at) {
    if (node) node->setLocalPosition({at.x, at.y, 0});
}

void playClick() {
    if (SoundManager::myInstance) SoundManager::myInstance->playSfx(0);
}

}  // namespace

bool FirstPlayPanel::needed() const {
    // Rules fixed for the run (--rules) are not asked for either.
    return !settings::hasTableRulesChoice(world().preferences()) && !world().service<RunRules>();
}

// The level is read again at each opening, so one that was clicked but never stored by choose() is
// forgotten. The colours are set before the overlay appears.
void FirstPlayPanel::show() {
    mLevel = settings::computerLevel(world().preferences());
    refresh();
    if (mPanel) mPanel->setActive(true);
}

bool FirstPlayPanel::isShowing() const {
    return mPanel && mPanel->activeSelf();
}

// Kept in memory only; choose() is what stores it.
void FirstPlayPanel::chooseLevel(ai::Level level) {
    mLevel = level;
    refresh();
}

void FirstPlayPanel::choose(const rules::TableRules& rules) {
    eng::PreferenceStore& store = world().preferences();
    settings::setComputerLevel(store, mLevel);
    settings::setTableRules(store, rules);
    // Hidden before the callback, so that whatever onChosen starts finds isShowing() false.
    if (mPanel) mPanel->setActive(false);
    if (onChosen) onChosen();
}

void FirstPlayPanel::refresh() {
    eng::Node* box = mPanel ? mPanel->child("Box") : nullptr;
    if (!box) return;
    // The index in kLevels is also the number that ends the node's name, here and in the build and
    // fit loops; reordering kLevels changes what each name stands for.
    for (std::size_t i = 0; i < kLevels.size(); ++i)
        if (eng::Node* b = box->child(names::kLevel + std::to_string(i)))
            b->getComponent<eng::Sprite>()->color = kLevels[i] == mLevel ? kChosen : kNotChosen;
}

// Every position and size is set outright from the arrangement, so it can be called again whenever
// the screen changes shape.
void fitFirstPlayPanel(eng::Node& overlay, float uiWidth, bool tall) {
    eng::Node* box = overlay.child("Box");
    if (!box) return;
    const Arrangement& a = tall ? kTall : kWide;
    if (auto* sprite = box->getComponent<eng::Sprite>()) sprite->size = a.panelSize;
    place(box->child("Title"), {0, a.titleY});
    setTextSize(box->child("Title"), a.titleSize);
    const std::array<std::pair<const char*, float>, 2> presets{
        {{names::kOriginal, -a.presetX}, {names::kCommon, a.presetX}}};
    for (const auto& [name, x] : presets) {
        placeButton(box->child(name), {x, a.presetY}, a.presetSize, a.presetTextSize);
        eng::Node* about = box->child(std::string(name) + names::kAbout);
        place(about, {x, a.presetY - a.aboutBelow});
        setTextSize(about, a.aboutSize);
    }
    place(box->child(names::kLevelCaption), {0, a.levelCaptionY});
    setTextSize(box->child(names::kLevelCaption), a.levelTextSize);
    // Subtracting 1 centres the three buttons: the wide layout gives x = -175, 0 and 175.
    for (std::size_t i = 0; i < kLevels.size(); ++i)
        placeButton(box->child(names::kLevel + std::to_string(i)),
                    {a.levelGap * (float(i) - 1), a.levelY}, a.levelSize, a.levelTextSize);
    place(box->child(names::kNote), {0, a.noteY});
    setTextSize(box->child(names::kNote), a.aboutSize);
    // Shrinks the whole box to fit and never enlarges it: 414 pixels give (414 - 24) / 780 = 0.5
    // in the wide layout, and from 804 on the scale stays 1.
    const float scale = std::min(1.0f, (uiWidth - kMargin) / a.panelSize.x);
    box->setLocalScale({scale, scale, 1});
}

eng::Node& buildFirstPlayPanel(eng::Node& uiRoot, FirstPlayPanel& panel, int depth,
                               eng::Vec2 uiSize) {
    eng::Node& overlay = makeNode(uiRoot, names::kPanel, {0, 0});
    makeVeil(overlay, {kVeilWidth, uiSize.y}, depth);
    eng::Node& box = makeNode(overlay, "Box", {0, 0});
    addSprite(box, "panel", kWide.panelSize, depth + 1);
    addLabel(box, "Title", {0, 0}, "How do you play?", kWide.titleSize, depth + 2, true);

    // The click handler outlives this call, so it copies the rules; it keeps only a reference to
    // the panel, which must therefore live as long as the buttons.
    const auto preset = [&](const char* name, const char* caption, const char* about,
                            rules::TableRules rules) {
        eng::Button& b = makeButton(box, name, {0, 0}, kWide.presetSize, depth + 2, caption,
                                    kWide.presetTextSize, [&panel, rules](eng::Button&) {
                                        playClick();
                                        panel.choose(rules);
                                    });
        addLabel(box, std::string(name) + names::kAbout, {0, 0}, about, kWide.aboutSize, depth + 2);
        return &b;
    };
    // The keys start on Original: Enter alone plays the original rules.
    preset(names::kOriginal, "Original", "This game's own rules", rules::TableRules::original())
        ->focusFirst = true;
    preset(names::kCommon, "Common", "As most tables play", rules::TableRules::common());

    addLabel(box, names::kLevelCaption, {0, 0}, "Computer level", kWide.levelTextSize, depth + 2);
    for (std::size_t i = 0; i < kLevels.size(); ++i)
        makeButton(box, names::kLevel + std::to_string(i), {0, 0}, kWide.levelSize, depth + 2,
                   settings::levelTitle(kLevels[i]), kWide.levelTextSize,
                   [&panel, level = kLevels[i]](eng::Button&) {
                       playClick();
                       panel.chooseLevel(level);
                   });
    addLabel(box, names::kNote, {0, 0}, "Both can be changed later in Settings.", kWide.aboutSize,
             depth + 2);

    // Starts in the wide layout; a tall screen needs another call with tall set.
    fitFirstPlayPanel(overlay, uiSize.x, false);
    panel.mPanel = &overlay;
    overlay.setActive(false);
    return overlay;
}
