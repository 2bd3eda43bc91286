// The help panel switch (see HelpScreen.h).
#include "interaction/HelpScreen.h"

#include <array>
#include <string>

#include "interaction/GameSettings.h"
#include "interaction/TableRulesText.h"
#include "interaction/UiParts.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/Widgets.h"

namespace {

// One set of the page's lines: the heading, a paragraph per option, and where to choose.
struct PageShape {
    // The name of the child node that holds the set; `buildHelpRulesPage` creates it and
    // `setRules` finds it by the same name.
    const char* name;
    float top, width;  // the heading's middle; the paragraphs' width in virtual pixels
    float headingSize, textSize;
    std::size_t characters;  // a line's length at that size
    float gap;               // between paragraphs
};
constexpr PageShape kWide{"WideLines", 228, 840, 19, 17, 92, 7};
constexpr PageShape kTall{"TallLines", 440, 570, 23, 20, 50, 10};
constexpr float kLineHeight = 1.2f;  // of the font size, as labels measure

const char* const kChoosing =
    "Choose them in Settings, Table rules; a change applies from the next match.";

// Lays the paragraphs out from the top down; `y` is the middle of the next paragraph's first line.
// Three lines of size 17 are 61.2 high, so their node goes to y - 30.6 + 10.2, which keeps the
// first line's middle at y, and the next paragraph starts 68.2 lower in the wide set. A missing
// child is skipped and takes no space.
void fill(eng::Node& lines, const PageShape& shape, const rules::TableRules& rules) {
    float y = shape.top;
    const auto put = [&](const std::string& name, const std::string& text, float size) {
        eng::Node* node = lines.child(name);
        if (!node) return;
        auto* label = node->getComponent<eng::Label>();
        label->setText(inLinesOf(text, shape.characters));
        label->size.x = shape.width;  // a left-aligned paragraph starts at the box's left edge
        // Read after the new text is set, so that the height belongs to the lines now shown.
        const float height = label->size.y;
        node->setLocalPosition({0, y - height / 2 + size * kLineHeight / 2, 0});
        y -= height + shape.gap;
    };
    put("RulesHeading", "This match's table rules: " + settings::rulesTitle(rules),
        shape.headingSize);
    const std::array<std::string, 5> texts = settings::ruleTexts(rules);
    for (std::size_t i = 0; i < texts.size(); ++i)
        put("Rule" + std::to_string(i), texts[i], shape.textSize);
    put("RulesChoosing", kChoosing, shape.textSize);
}

}  // namespace

void HelpScreen::show() {
    eng::Log::info("helpscreen");
    mIsShowing = true;
    // Turned back before the panel is switched on, as `hide` leaves the pages as they were.
    showRulesPage(false);
    if (mHelpScreen) mHelpScreen->setActive(true);
}

void HelpScreen::hide() {
    mIsShowing = false;
    if (mHelpScreen) mHelpScreen->setActive(false);
}

void HelpScreen::setRules(const rules::TableRules& rules) {
    if (!mRulesPage) return;
    // Both sets are refilled, whichever is in sight, so the wide and the narrow table tell the
    // same rules.
    for (const PageShape* shape : {&kWide, &kTall})
        if (eng::Node* lines = mRulesPage->child(shape->name)) fill(*lines, *shape, rules);
}

void HelpScreen::showRulesPage(bool on) {
    if (mGamePage) mGamePage->setActive(!on);
    if (mRulesPage) mRulesPage->setActive(on);
    if (mTurnPage)
        if (eng::Node* caption = mTurnPage->node().child("Caption"))
            caption->getComponent<eng::Label>()->setText(on ? "The game" : "Table rules");
}

// Answers for the page's own switch: after `hide` it can still be true until the next `show`.
bool HelpScreen::isShowingRules() const {
    return mRulesPage && mRulesPage->activeSelf();
}

void buildHelpRulesPage(eng::Node& page, int depth) {
    for (const PageShape* shape : {&kWide, &kTall}) {
        eng::Node& lines = makeNode(page, shape->name, {0, 0});
        const auto paragraph = [&](const std::string& name, float size, bool bold) {
            addLabel(lines, name, {0, 0}, "", size, depth, bold).align = eng::TextAlign::Left;
        };
        paragraph("RulesHeading", shape->headingSize, true);
        // The count and the names must match the five texts that `fill` puts into "Rule0" to
        // "Rule4"; a text without its label would not appear.
        for (int i = 0; i < 5; ++i) paragraph("Rule" + std::to_string(i), shape->textSize, false);
        paragraph("RulesChoosing", shape->textSize, false);
        // Comes last because `fill` only finds labels that exist. It also gives them their places,
        // and the page tells the original rules until `setRules` is called.
        fill(lines, *shape, rules::TableRules::original());
    }
}
