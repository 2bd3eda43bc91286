// Registration of the app's scenes by name: "TitleScene", "AboutScene" and "GameScene".
#pragma once

namespace eng {
class World;
}

// Builds the title screen: managers, menu, sound toggle, resume choices, quit dialog, busy veil.
void buildTitleScene(eng::World& world);
// Builds the information screen: name, version, how to play, and the way back.
void buildAboutScene(eng::World& world);
// Builds the statistics screen: the figures, the chart of the last match, Reset and Back.
void buildStatisticsScene(eng::World& world);

// "TitleScene", "AboutScene" and "StatisticsScene".
void registerShellScenes(eng::World& world);
// Every scene of the app, the table's "GameScene" included. The app opens on "TitleScene".
void registerAllScenes(eng::World& world);
