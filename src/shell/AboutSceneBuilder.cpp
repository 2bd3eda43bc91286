// Builds the about scene in code: the game's name, its version, how to play, and Back.
#include <string>

#include "interaction/KeyFocus.h"
#include "interaction/UiParts.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "shell/AboutScreen.h"
#include "shell/AppInfo.h"
#include "shell/Scenes.h"
#include "shell/ShellShape.h"
#include "shell/TitleSceneNames.h"

namespace {

const char* const kHowToPlay[] = {
    "You and your partner (opposite) play against the two other seats.",
    "Bid 15 to 28 for the points your side will take; the highest bidder picks a hidden trump.",
    "Follow the suit led when you can. Cannot follow? The trump is revealed.",
    "Jack 3, Nine 2, Ace 1, Ten 1 point; the highest trump, else the highest of the suit, wins.",
    "Drag a card out of your hand to play it (or tap it, see Settings), or use the keys.",
    "Make the bid for a game point. The match ends when a side goes past +5 or below -5.",
};

}  // namespace

void buildAboutScene(eng::World& world) {
    using Names = TitleSceneNames;
    eng::Node& controller = world.createNode(Names::ABOUT_SCREEN);
    auto& about = controller.addComponent<AboutScreen>();

    // A tall window gets the text in a column, each long line broken in two.
    const ShellShape shape = pickShellShape(world);
    const bool tall = shape.tall;
    eng::Node& ui = makeUiRoot(world, Names::ABOUT_UI_ROOT);
    ui.getComponent<eng::UIRoot>()->virtualHeight = shape.uiHeight;
    addSprite(makeNode(ui, "Background", {0, 0}), "cloth", {kClothWidth, shape.uiHeight}, 0);
    addSprite(makeNode(ui, "Panel", {0, tall ? 80.0f : 30.0f}), "panel",
              tall ? eng::Vec2{620, 930} : eng::Vec2{1120, 580}, 1);
    const float top = tall ? 180 : 0;  // the tall column starts higher
    addLabel(ui, "Name", {0, 250 + top}, std::string(AppInfo::NAME), 60, 2, true);
    addLabel(ui, "Version", {0, 195 + top}, "Version " + std::string(AppInfo::VERSION), 26, 2);
    addLabel(ui, "HowToPlayTitle", {0, 135 + top}, "How to play", 30, 2, true);
    float y = 85 + (tall ? top - 20 : 0);
    int line = 0;
    for (const char* text : kHowToPlay) {
        addLabel(ui, "HowToPlay" + std::to_string(line++), {0, y},
                 tall ? inTwoLines(text) : std::string(text), 23, 2);
        y -= tall ? 90 : 42;
    }
    makeButton(ui, Names::ABOUT_BACK, {0, tall ? -420.0f : -205.0f}, {240, 70}, 10, "Back", 31.5f,
               [&about, life = about.lifeToken()](eng::Button&) {
                   if (!life.expired()) about.onBack();
               });
    auto& keys = controller.addComponent<KeyFocus>();
    keys.mBaseParent = &ui;
    keys.mMainButton = Names::ABOUT_BACK;
}
