// The names under which the scenes are registered and loaded.
#pragma once

struct SceneNames {
    static constexpr const char* TITLE = "TitleScene";
    static constexpr const char* GAME = "GameScene";
    static constexpr const char* ABOUT = "AboutScene";
    static constexpr const char* STATISTICS = "StatisticsScene";
};
