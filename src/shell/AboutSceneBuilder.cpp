// Builds the about scene in code: the game's name, its version, how to play, and Back.
#include <iterator>
#include <string>

#include "interaction/KeyFocus.h"
#include "interaction/UiParts.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "shell/AboutScreen.h"
#include "shell/AppInfo.h"
#include "shell/Scenes.h"
#include "shell/ShellPlacing.h"
#include "shell/ShellRelayout.h"
#include "shell/TitleSceneNames.h"

namespace {

// Makes the about scene in two passes that share the node names and this table. buildAboutScene
// first creates the controller, the pieces and the Back button, with all the pieces at the centre.
// placeAbout then moves them, resizes the panel and sets the how-to-play texts again for the shape
// it is given. The pieces must exist before placeAbout runs, since it finds them by name.
const char* const kHowToPlay[] = {
    "You and your partner (opposite) play against the two other seats.",
    "Bid 15 to 28 for the points your side will take; the highest bidder picks a hidden trump.",
    "Follow the suit led when you can. Cannot follow? The trump is revealed.",
    "Jack 3, Nine 2, Ace 1, Ten 1 point; the highest trump, else the highest of the suit, wins.",
    "Drag a card out of your hand to play it (or tap it, see Settings), or use the keys.",
    "Make the bid for a game point. The match ends when a side goes past +5 or below -5.",
};

// A tall window gets the text in a column, each long line broken in two; every other shape
// has the 16:9 screen's panel in its middle.
void placeAbout(eng::Node& ui, const ShellShape& shape) {
    using shell_placing::put;
    const bool tall = shape.tall;
    put(ui, "Panel", {0, tall ? 80.0f : 30.0f});
    shell_placing::resize(ui, "Panel", tall ? eng::Vec2{620, 930} : eng::Vec2{1120, 580});
    const float top = tall ? 180 : 0;  // the tall column starts higher
    put(ui, "Name", {0, 250 + top});
    put(ui, "Version", {0, 195 + top});
    put(ui, "HowToPlayTitle", {0, 135 + top});
    // With a wide window the six lines start at 85 and step by 42, ending at -125, above Back at
    // -205. With a tall one top is 180, so they start at 245 and step by 90, ending at -205, above
    // Back at -420.
    float y = 85 + (tall ? top - 20 : 0);
    int line = 0;
    for (const char* text : kHowToPlay) {
        const std::string name = "HowToPlay" + std::to_string(line++);
        put(ui, name, {0, y});
        // The text is set again from the table on each call, so a line broken for a tall window
        // becomes whole again in a wide one.
        ui.child(name)->getComponent<eng::Label>()->setText(tall ? inTwoLines(text)
                                                                 : std::string(text));
        y -= tall ? 90 : 42;
    }
    put(ui, TitleSceneNames::ABOUT_BACK, {0, tall ? -420.0f : -205.0f});
}

}  // namespace

void buildAboutScene(eng::World& world) {
    using Names = TitleSceneNames;
    eng::Node& controller = world.createNode(Names::ABOUT_SCREEN);
    auto& about = controller.addComponent<AboutScreen>();

    // Built at the centre, then put where the window's shape has each piece.
    eng::Node& ui = makeUiRoot(world, Names::ABOUT_UI_ROOT);
    addSprite(makeNode(ui, "Background", {0, 0}), "cloth", {kClothWidth, kClothHeight}, 0);
    addSprite(makeNode(ui, "Panel", {0, 0}), "panel", {1120, 580}, 1);
    addLabel(ui, "Name", {0, 0}, std::string(AppInfo::NAME), 60, 2, true);
    addLabel(ui, "Version", {0, 0}, "Version " + std::string(AppInfo::VERSION), 26, 2);
    addLabel(ui, "HowToPlayTitle", {0, 0}, "How to play", 30, 2, true);
    // The numbers start at 0 and follow the table's order, because placeAbout rebuilds the same
    // names to find the labels.
    for (std::size_t line = 0; line < std::size(kHowToPlay); ++line)
        addLabel(ui, "HowToPlay" + std::to_string(line), {0, 0}, kHowToPlay[line], 23, 2);
    // The click handler holds the controller by reference, so it checks the life token before it
    // calls onBack.
    makeButton(ui, Names::ABOUT_BACK, {0, 0}, {240, 70}, 10, "Back", 31.5f,
               [&about, life = about.lifeToken()](eng::Button&) {
                   if (!life.expired()) about.onBack();
               });
    auto& keys = controller.addComponent<KeyFocus>();
    keys.mBaseParent = &ui;
    keys.mMainButton = Names::ABOUT_BACK;

    controller.addComponent<ShellRelayout>().follow(
        ui, [&ui](const ShellShape& shape) { placeAbout(ui, shape); });
}
