// Builds the about scene in code: the game's name, its version, how to play, and Back.
#include <string>

#include "platform/World.h"
#include "shell/AboutScreen.h"
#include "shell/AppInfo.h"
#include "shell/Scenes.h"
#include "shell/TitleSceneNames.h"
#include "shell/UiFactory.h"

namespace {

const char* const kHowToPlay[] = {
    "You and your partner (opposite) play against the two other seats.",
    "Bid 15 to 28 for the points your side will take; the highest bidder picks a hidden trump.",
    "Follow the suit led when you can. Cannot follow? The trump is revealed.",
    "Jack 3, Nine 2, Ace 1, Ten 1 point; the highest trump, else the highest of the suit, wins.",
    "Drag a card out of your hand to play it.",
    "Make the bid for a game point. The match ends when a side goes past +5 or below -5.",
};

}  // namespace

void buildAboutScene(eng::World& world) {
    using Names = TitleSceneNames;
    eng::Node& controller = world.createNode(Names::ABOUT_SCREEN);
    auto& about = controller.addComponent<AboutScreen>();

    eng::Node& ui = makeUiRoot(world, Names::ABOUT_UI_ROOT);
    makeSprite(ui, "Background", "cloth", {0, 0}, {4000, 720}, 0);
    makeSprite(ui, "Panel", "panel", {0, 30}, {1120, 580}, 1);
    makeLabel(ui, "Name", std::string(AppInfo::NAME), {0, 250}, 60, 2, true);
    makeLabel(ui, "Version", "Version " + std::string(AppInfo::VERSION), {0, 195}, 26, 2);
    makeLabel(ui, "HowToPlayTitle", "How to play", {0, 135}, 30, 2, true);
    float y = 85;
    int line = 0;
    for (const char* text : kHowToPlay) {
        makeLabel(ui, "HowToPlay" + std::to_string(line++), text, {0, y}, 23, 2);
        y -= 42;
    }
    makeButton(ui, Names::ABOUT_BACK, "Back", {0, -205}, {240, 70}, 10,
               [&about, life = about.lifeToken()] {
                   if (!life.expired()) about.onBack();
               });
}
