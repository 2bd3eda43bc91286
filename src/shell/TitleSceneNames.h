// Node names of the title and about scenes, for the builders, the autopilot, tests and the desktop.
#pragma once

struct TitleSceneNames {
    // Title scene. The controller's node carries TitleScene and QuitDialog.
    static constexpr const char* TITLE_SCREEN = "TitleScreen";
    static constexpr const char* UI_ROOT = "TitleUI";
    static constexpr const char* BACKGROUND = "Background";
    static constexpr const char* LOGO = "Logo";  // the title art, with the game's name
    // Buttons (eng::Button, tag = node name); press them with Button::click().
    static constexpr const char* PLAY = "Play";
    static constexpr const char* ABOUT = "About";
    static constexpr const char* RATE = "Rate";
    // A Label under Rate us, shown with the project's address when no link could be opened.
    static constexpr const char* RATE_NOTICE = "RateNotice";
    static constexpr const char* SOUND_TOGGLE = "SoundToggle";  // Sprite "sound-on"/"sound-off"
    static constexpr const char* SETTINGS = "Settings";         // opens the settings panel
    // Resume, beside Play and as large, shows only while a saved match can be taken up; its
    // caption (a Label on the button) says which ("Match 1 · 2 : -1 · hand 5").
    static constexpr const char* RESUME_YES = "ResumeYes";
    static constexpr const char* RESUME_CAPTION = "ResumeCaption";
    static constexpr const char* QUIT_PANEL = "QuitDialog";  // hidden until the back key
    static constexpr const char* QUIT_YES = "QuitYes";
    static constexpr const char* QUIT_NO = "QuitNo";
    static constexpr const char* PROGRESS_SCREEN = "ProgressScreen";  // carries ProgressScreen
    static constexpr const char* PROGRESS_PANEL = "ProgressPanel";    // the busy veil it switches
    // Managers (root nodes).
    static constexpr const char* PREFERENCE_MANAGER = "PreferenceManager";
    static constexpr const char* SOUND_MANAGER = "SoundManager";
    static constexpr const char* AD_HELPER = "AdHelper";

    // About scene.
    static constexpr const char* ABOUT_SCREEN = "AboutScreen";  // carries AboutScreen
    static constexpr const char* ABOUT_UI_ROOT = "AboutUI";
    static constexpr const char* ABOUT_BACK = "Back";

    // Statistics scene.
    static constexpr const char* STATISTICS = "Statistics";               // the title's button
    static constexpr const char* STATISTICS_SCREEN = "StatisticsScreen";  // StatisticsScreen
    static constexpr const char* STATISTICS_UI_ROOT = "StatisticsUI";
    static constexpr const char* STATISTICS_TABLE = "Figures";  // a label per cell below it
    static constexpr const char* STATISTICS_CHART = "Chart";    // a bar per side and hand
    static constexpr const char* STATISTICS_RESET = "Reset";
    static constexpr const char* STATISTICS_RULES = "StatisticsRules";  // the set shown; next
    static constexpr const char* STATISTICS_BACK = "StatisticsBack";
    static constexpr const char* RESET_PANEL = "ResetDialog";  // hidden until Reset
    static constexpr const char* RESET_YES = "ResetYes";
    static constexpr const char* RESET_NO = "ResetNo";
};
