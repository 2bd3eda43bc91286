// The title screen's controller: play, resume, about, sound toggle, rate, and the back key
// with its busy overlay and quit dialog.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "table/SavedMatch.h"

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
    // Resume with the caption saying what it resumes: shown when the screen starts only if a
    // saved match can be taken up (the front end provides the SavedMatchFile).
    eng::Node* mResume = nullptr;
    eng::Label* mResumeCaption = nullptr;
    eng::AudioClip mAudioClip{"click"};
    ProgressScreen* mProgressScreen = nullptr;
    SettingsPanel* mSettings = nullptr;
    // "How do you play?", asked at the first Play.
    FirstPlayPanel* mFirstPlay = nullptr;
    // Hidden until Rate us: then it gives the address for a few seconds where there is no app
    // store (a desktop), and for good when no link could be opened.
    eng::Label* mRateNotice = nullptr;
    // Follows the sound setting; decides whether the click of the buttons may play.
    bool mIsSoundEnabled = true;
    // Taken when the screen starts; either may be missing.
    SoundManager* mSoundManager = nullptr;
    QuitDialog* mQuitDialog = nullptr;
    // The saved match Resume offers.
    std::optional<SavedMatch> mOffered;
    float mRateNoticeSize = 20, mRateNoticeWidest = 600;
    std::optional<double> mRateNoticeUntil;  // game time; none: it stays up

    // From the back key until the quit dialog shows.
    static constexpr double kQuitDelaySeconds = 0.8;
    // How long the address of the project's page stays up after Rate us opened it.
    static constexpr double kRateNoticeSeconds = 6;

    void start() override;
    void update() override;

    // Button handlers.
    // A new match; a saved one is given up.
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
    // The notice's text size on the screen's shape, and the widest it may be there.
    void fitRateNotice(float size, float widest);

    // What Resume takes up: "Match 1 · 2 : -1 · hand 5" (the match's number, the score ours
    // : theirs, the hand to be played).
    static std::string resumeCaption(const SavedMatch& match);

  private:
    void storeResumeChoice(std::int32_t value);
    // The saved match given up: counted as an abandoned match, and removed.
    void giveUpSavedMatch();
    void showRateNotice(bool opened);
    void hideRateNoticeWhenDue();
    void fitRateNotice();
};
