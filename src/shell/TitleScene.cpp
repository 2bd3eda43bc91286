// The title screen's controller: play, resume, about, sound toggle, rate, and the back key
// with its busy overlay and quit dialog.
#include "shell/TitleScene.h"

#include "cards/Constants.h"
#include "interaction/GameSettings.h"
#include "interaction/KeyFocus.h"
#include "interaction/ProgressScreen.h"
#include "interaction/QuitDialog.h"
#include "interaction/SceneNames.h"
#include "interaction/SettingsPanel.h"
#include "interaction/SoundManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "shell/AppInfo.h"
#include "shell/FirstPlayPanel.h"
#include "shell/PreferenceManager.h"
#include "shell/QuitInterstitial.h"
#include "shell/SavedMatchFile.h"
#include "shell/ShellRelayout.h"
#include "shell/StatisticsFile.h"

void TitleScene::start() {
    mSoundManager = SoundManager::myInstance;
    const bool soundOn = PreferenceManager::isSoundEnabled();
    setSoundState(soundOn);
    mIsSoundEnabled = soundOn;
    mQuitDialog = node().getComponent<QuitDialog>();
    // Reading the file also moves an unusable one aside, so it is offered no more.
    SavedMatchFile* saved = world().service<SavedMatchFile>();
    mOffered = saved ? saved->load() : std::nullopt;
    if (mResume) mResume->setActive(mOffered.has_value());
    if (mResumeCaption && mOffered) mResumeCaption->setText(resumeCaption(*mOffered));
    if (mOffered) {
        // Enter alone takes the match up, and Play moves aside for Resume.
        if (auto* keys = node().getComponent<KeyFocus>()) keys->mMainButton = mResume->name();
        if (auto* relayout = node().getComponent<ShellRelayout>()) relayout->relayout();
    }
    if (mSettings) mSettings->mMatchInProgress = mOffered.has_value();
    // Only a volume the player chose is applied: without one the output keeps its own level.
    eng::PreferenceStore& prefs = world().preferences();
    if (prefs.hasKey(settings::kVolumeKey)) world().audio().setVolume(settings::volume(prefs));
}

void TitleScene::update() {
    if (!world().input().backKeyDown()) return;
    if (mFirstPlay && mFirstPlay->isShowing()) {
        mFirstPlay->choose(rules::TableRules::original());
        return;
    }
    if (mSettings && mSettings->isShowing()) {
        playSound(0);
        mSettings->back();
        return;
    }
    if (mQuitDialog && mQuitDialog->isShowing()) {
        mQuitDialog->hide();
        return;
    }
    if (!world().canQuit()) return;
    // Every press schedules its own quit step: two quick presses ask twice for the advert.
    if (mProgressScreen) mProgressScreen->showScreen();
    invoke(&TitleScene::quitGame, kQuitDelaySeconds);
}

void TitleScene::onPlay() {
    giveUpSavedMatch();
    playSound(0);
    if (mFirstPlay && mFirstPlay->needed())
        mFirstPlay->show();
    else
        startMatch();
}

void TitleScene::startMatch() {
    world().loadSceneAsync(SceneNames::GAME);
}

void TitleScene::storeResumeChoice(std::int32_t value) {
    if (mSoundManager) playSound();
    eng::PreferenceStore& prefs = world().preferences();
    prefs.setInt(Constants::PREF_KEY_IS_RESUME_GAME, value);
    prefs.save();
    loadGame();
}

void TitleScene::onResumeYES() {
    if (SavedMatchFile* saved = world().service<SavedMatchFile>()) saved->handToNextTable(world());
    storeResumeChoice(1);
}

void TitleScene::onResumeNO() {
    giveUpSavedMatch();
    storeResumeChoice(0);
}

void TitleScene::giveUpSavedMatch() {
    if (!mOffered) return;
    if (StatisticsFile* statistics = world().service<StatisticsFile>())
        statistics->addAbandonedMatch(statisticsLevelOf(*mOffered),
                                      rules::describe(mOffered->rules));
    mOffered.reset();
    if (mSettings) mSettings->mMatchInProgress = false;
    if (SavedMatchFile* saved = world().service<SavedMatchFile>()) saved->remove();
}

std::string TitleScene::resumeCaption(const SavedMatch& match) {
    return "Match " + std::to_string(match.match) + " \u00b7 " + std::to_string(match.score[0]) +
           " : " + std::to_string(match.score[1]) + " \u00b7 hand " +
           std::to_string(match.handsScored + 1);
}

void TitleScene::onStatistics() {
    if (mSoundManager) playSound();
    world().loadScene(SceneNames::STATISTICS);
}

void TitleScene::onAbout() {
    if (mSoundManager) playSound();
    world().loadScene(SceneNames::ABOUT);
}

void TitleScene::onSoundToggle() {
    const bool soundOn = !PreferenceManager::isSoundEnabled();
    setSoundState(soundOn);
    mIsSoundEnabled = soundOn;
    PreferenceManager::setIsSoundEnabled(soundOn);
}

void TitleScene::onSettings() {
    playSound(0);
    if (mSettings) mSettings->show();
}

void TitleScene::onSettingsChanged() {
    mIsSoundEnabled = PreferenceManager::isSoundEnabled();
    setSoundState(mIsSoundEnabled);
}

void TitleScene::onRateUs() {
    eng::Log::info("onRateUs");
    playSound();
    eng::PreferenceStore& prefs = world().preferences();
    prefs.setInt(Constants::PREF_KEY_IS_APP_RATED, 1);
    prefs.save();
    eng::LinkOpener& links = world().links();
    // Without an app store (a desktop) the project's page is where the game is rated.
    const bool store = links.opensStoreLinks();
    const bool opened =
        links.openUrl(store ? Constants::RATE_US_URL : std::string(AppInfo::WEB_PAGE));
    // A browser that starts may still refuse to show the page (as root, say): a desktop always
    // shows the address too.
    if (!opened || !store) showRateNotice(opened);
}

void TitleScene::showRateNotice(bool opened) {
    if (!mRateNotice) return;
    const std::string address = "Rate us at " + std::string(AppInfo::WEB_PAGE);
    mRateNotice->setText(opened ? address : "Could not open a browser.\n" + address);
    fitRateNotice();
    mRateNotice->node().setActive(true);
    mRateNoticeUntil.reset();
    if (!opened) return;
    mRateNoticeUntil = world().time() + kRateNoticeSeconds;
    // A delayed call wakes an idle window; an earlier press's call finds its time moved on.
    invoke(&TitleScene::hideRateNoticeWhenDue, kRateNoticeSeconds);
}

void TitleScene::hideRateNoticeWhenDue() {
    if (!mRateNoticeUntil || world().time() + 1e-6 < *mRateNoticeUntil) return;
    mRateNoticeUntil.reset();
    if (mRateNotice) mRateNotice->node().setActive(false);
}

void TitleScene::fitRateNotice(float size, float widest) {
    mRateNoticeSize = size;
    mRateNoticeWidest = widest;
    fitRateNotice();
}

void TitleScene::fitRateNotice() {
    if (!mRateNotice) return;
    // A long address gets a smaller text rather than running into the corners' controls.
    mRateNotice->setFontSize(mRateNoticeSize);
    if (mRateNotice->size.x > mRateNoticeWidest)
        mRateNotice->setFontSize(mRateNoticeSize * mRateNoticeWidest / mRateNotice->size.x);
}

void TitleScene::onQuitAppYES() {
    playSound(0);
    // The front end closes the window and the audio once it sees the request.
    world().preferences().save();
    world().requestQuit();
}

void TitleScene::onQuitAppNO() {
    playSound(0);
    if (mQuitDialog) mQuitDialog->hide();
}

void TitleScene::loadGame() {
    world().loadScene(SceneNames::GAME);
}

void TitleScene::setSoundState(bool val) {
    if (!mSoundToggle) return;
    if (auto* sprite = mSoundToggle->getComponent<eng::Sprite>())
        sprite->spriteName = val ? "sound-on" : "sound-off";
}

void TitleScene::playSound(std::int32_t whichSound) {
    if (mSoundManager) mSoundManager->playSfx(whichSound);
}

void TitleScene::playSound() {
    if (mIsSoundEnabled) world().audio().playOneShot(mAudioClip);
}

void TitleScene::quitGame() {
    showQuitInterstitial();
    if (mProgressScreen) mProgressScreen->hideScreen();
    if (mQuitDialog) mQuitDialog->show();
}
