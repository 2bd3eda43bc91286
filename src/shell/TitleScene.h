// The title screen's controller: play, resume, about, sound toggle, rate, and the back key
// with its busy overlay and quit dialog.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"

namespace eng {
class Label;
class Node;
}  // namespace eng
class SoundManager;
class QuitDialog;
class ProgressScreen;
class SettingsPanel;
class FirstPlayPanel;

class TitleScene : public eng::Component {
  public:
    // Set in the scene.
    eng::Node* mSoundToggle = nullptr;  // its Sprite shows "sound-on" or "sound-off"
    // "Resume last game?" with its answers: shown when the screen starts only if a saved
    // match can be taken up (the front end provides the SavedMatchFile).
    std::vector<eng::Node*> mResumeChoice;
    eng::AudioClip mAudioClip{"click"};
    ProgressScreen* mProgressScreen = nullptr;
    SettingsPanel* mSettings = nullptr;
    // "How do you play?", asked at the first Play.
    FirstPlayPanel* mFirstPlay = nullptr;
    // Hidden until Rate us cannot open its link: then it gives the address to type instead.
    eng::Label* mRateNotice = nullptr;
    // Follows the sound setting; decides whether the click of the buttons may play.
    bool mIsSoundEnabled = true;
    // Taken when the screen starts; either may be missing.
    SoundManager* mSoundManager = nullptr;
    QuitDialog* mQuitDialog = nullptr;

    // From the back key until the quit dialog shows.
    static constexpr double kQuitDelaySeconds = 0.8;

    void start() override;
    void update() override;

    // Button handlers.
    void onPlay();
    void onResumeYES();
    void onResumeNO();
    void onAbout();
    void onStatistics();
    void onSoundToggle();
    void onSettings();
    // The settings panel changed a choice: the toggle follows the sound setting.
    void onSettingsChanged();
    void onRateUs();
    void onQuitAppYES();
    void onQuitAppNO();

    void loadGame();
    // Play once the rules are chosen: the title stays up while the table is being built.
    void startMatch();
    void setSoundState(bool val);
    void playSound(std::int32_t whichSound);
    void playSound();
    void quitGame();

  private:
    void storeResumeChoice(std::int32_t value);
    void showRateNotice();
};
