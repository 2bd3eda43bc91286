// The desktop game: parses the options, opens the window and runs the scenes.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/CardAtlas.h"
#include "cards/CardManager.h"
#include "cards/CardTemplate.h"
#include "cards/ThemeManager.h"
#include "interaction/UiAtlas.h"
#include "platform/Log.h"
#include "platform/Widgets.h"
#include "platform/sdl/DesktopApp.h"
#include "shell/JsonFilePreferenceStore.h"

namespace {

// A stand-in table until the real scenes are registered.
void buildDevScene(eng::World& world) {
    eng::Node& bg = world.createNode("bg");
    auto& cloth = bg.addComponent<eng::Sprite>();
    cloth.atlas = &uiAtlas();
    cloth.spriteName = "cloth";
    cloth.size = {2.0f * 16 / 9, 2};
    cloth.depth = -100;
    ThemeManager::Instance().Set1CardFrontAtlas = &cardAtlas();
    eng::Node& table = world.createNode("table");
    eng::Node& templ = buildCardTemplate(table);
    const Card::RANK ranks[8] = {Card::RANK::Seven, Card::RANK::Eight, Card::RANK::Nine,
                                 Card::RANK::Ten,   Card::RANK::Jack,  Card::RANK::Queen,
                                 Card::RANK::King,  Card::RANK::Ace};
    for (int i = 0; i < 8; ++i) {
        eng::Node& card = cloneCardTemplate(templ, table);
        card.setActive(true);
        card.setLocalScale({0.7f, 0.7f, 1});
        cardOf(&card).setSuit(Card::SUIT(i % 4));
        cardOf(&card).setRank(ranks[i]);
        cardOf(&card).IsFaceDown = i == 7;
        card.setPosition({-1.2f + 0.3f * float(i), -0.6f, 0});
        card.setLocalRotation({0, 0, float(i - 4) * 4});
        CardManager::Instance().SetCardDepth(&card, 5 * i);
        if (i == 3) CardManager::Instance().highlightCard(&card, true);
        if (i == 5) CardManager::Instance().setCardEnabled(&card, false);
    }
    eng::Node& ui = world.createNode("UIRoot");
    ui.addComponent<eng::UIRoot>();
    eng::Node& note = ui.createChild("note");
    note.setLocalPosition({0, 250, 0});
    auto& bgs = note.addComponent<eng::Sprite>();
    bgs.atlas = &uiAtlas();
    bgs.spriteName = "labelBg";
    bgs.depth = 1000;
    auto& label = note.addComponent<eng::Label>();
    label.depth = 1001;
    label.setFontSize(30);
    label.setText("Your turn");
    bgs.size = {label.size.x + 40, label.size.y + 15};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = eng::sdl::parseDesktopOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "twentynine: %s\n%s", parsed.error.c_str(),
                     eng::sdl::desktopUsage("twentynine").c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", eng::sdl::desktopUsage("twentynine").c_str());
        return 0;
    }
    std::filesystem::path prefsPath = parsed.options.prefsPath;
    if (prefsPath.empty()) {
        if (auto path = defaultPreferencePath())
            prefsPath = *path;
        else
            eng::Log::error("no home folder: settings are kept for this run only");
    }
    JsonFilePreferenceStore prefs(prefsPath);
    eng::sdl::DesktopApp app(parsed.options);
    app.world().setPreferences(&prefs);
    if (!app.open()) return 1;
    app.world().registerScene("DevScene", buildDevScene);
    app.world().loadSceneNow("DevScene");
    return app.run();
}
