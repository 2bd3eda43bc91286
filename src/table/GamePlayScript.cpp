// The table controller's start-up, the deal, the dealer draw, notifications, sounds and the
// back key with the help and quit flow (the other steps live in GamePlay*.cpp).
#include "table/GamePlayScript.h"

#include <utility>

#include "cards/CardManager.h"
#include "cards/DeckManager.h"
#include "cards/RulesCard.h"
#include "interaction/DragDropItemEx.h"
#include "interaction/GameSettings.h"
#include "interaction/HelpScreen.h"
#include "interaction/LabelEx.h"
#include "interaction/ProgressScreen.h"
#include "interaction/QuitDialog.h"
#include "interaction/SceneNames.h"
#include "interaction/SettingsPanel.h"
#include "platform/Log.h"
#include "platform/Singleton.h"
#include "platform/World.h"
#include "table/BidDialog.h"
#include "table/DealPlan.h"
#include "table/GameSceneNames.h"
#include "table/RuleControls.h"
#include "table/RunRules.h"
#include "table/SeatLevels.h"
#include "table/TableObserver.h"
#include "table/TableServices.h"
#include "table/TableTimings.h"

void GamePlayScript::awake() {
    // First, whenever the scene's own listeners were added.
    if (auto* outside = world().service<TableObserver>()) mListeners.addFirst(*outside);
    mObserver = &mListeners;
    mSceneStartTime = world().time();
}

void GamePlayScript::onEnable() {
    if (mSubscribed) return;
    mSubscribed = true;
    mDeckToken = DeckManager::DeckInitCompleteEvent.subscribe([this] { onDeckInitComplete(); });
    mDropToken = DragDropItemEx::onCardDropped.subscribe(
        [this](eng::Node* card) { onCardDroppedByUser(card); });
}

void GamePlayScript::onDisable() {
    if (!mSubscribed) return;
    mSubscribed = false;
    DeckManager::DeckInitCompleteEvent.unsubscribe(mDeckToken);
    DragDropItemEx::onCardDropped.unsubscribe(mDropToken);
}

void GamePlayScript::onDestroy() {
    // The deck manager outlives the table, and so would its cards: they go with the table,
    // so nothing of it is drawn over or catches the touches of the next screen.
    if (auto* deck = eng::findSingleton<DeckManager>(world())) deck->destroyBuiltCards();
}

void GamePlayScript::start() {
    // The hand history counts from the scene's first frame.
    mSceneStartTime = world().time();
    mSoundManager = table_services::findSoundManager();
    mQuitDialog = node().getComponent<QuitDialog>();
    mHelpDlg = node().getComponent<HelpScreen>();
    mBidDialog = node().getComponent<BidDialog>();
    mRuleControls = node().getComponent<RuleControls>();
    eng::Log::info(std::string("mSoundManager: ") + (mSoundManager ? "not null" : "null"));
    takeUpSavedMatch();
}

void GamePlayScript::update() {
    idleUntilInput(true);  // only the back key gives it work
    if (world().input().backKeyDown()) onBackPressed();
}

// --- start of a hand ---

void GamePlayScript::onDeckInitComplete() {
    if (mResume && mResume->hand) {
        const SavedMatch saved = *std::exchange(mResume, std::nullopt);
        world().random().restoreState(saved.random);
        rebuildHand(*saved.hand);
        if (mObserver) mObserver->onMatchResumed(*this, saved);
        return;
    }
    initPlayers();
    if (mDeckImage) mDeckImage->setActive(true);
    // The tween service needs no initialisation.
    mCards = &DeckManager::Instance().CardDeck();
    mIsFirstDeal = true;
    mTricksTaken = 0;
    mHintsThisHand = 0;
    startHandRecord();
    mTrumpNamed = false;
    planDeal();
    if (mObserver) mObserver->onDeckReady(*this);
    startSequence(dealCards());
}

void GamePlayScript::initPlayers() {
    mPlayers[0] = std::make_unique<Player>(Constants::PLAYER_USER, "You");
    mPlayers[1] = std::make_unique<Player>(Constants::PLAYER_2, "Zarazo");
    mPlayers[2] = std::make_unique<Player>(Constants::PLAYER_3, "Riru");
    mPlayers[3] = std::make_unique<Player>(Constants::PLAYER_4, "Rovuzu");
}

eng::Sequence GamePlayScript::dealCards() {
    if (mIsFirstDeal) selectDealer();
    co_await eng::wait(paced(timing::kDealStartWait));

    int i = layout::kHalfDeal - 1;
    int s = 0;
    for (int step = 0; step < layout::kHalfDeal; ++step) {
        eng::Node* card = (*mCards)[i];
        placeDealtCard(card, s, int(mPlayers[s]->getCards().size()));
        CardManager::Instance().setCardEnabled(card, true);
        mPlayers[s]->addCard(card);
        mCards->erase(mCards->begin() + i);
        --i;
        s = (s + 1) % 4;
        mCardDepth += layout::kCardDepthStep;
        co_await eng::nextFrame();
    }

    if (mIsFirstDeal) {
        updateCurrentLocationsOfPlayerCards();
        if (mObserver) mObserver->onHalfDealt(*this, true);
        co_await eng::wait(paced(timing::kFirstHalfSortWait));
        startSequence(sortCardPositins(Constants::PLAYER_USER, 0, false));
        co_await eng::wait(paced(timing::kAfterFirstSortWait));
        mIsFirstDeal = false;
        getNextPlayer();
        invoke(&GamePlayScript::startBidding, paced(timing::kBidTurn));
    } else {
        if (mDeckImage) mDeckImage->setActive(false);
        updateCurrentLocationsOfPlayerCards();
        showNotification("Lead Player: " + mPlayers[mHighestBidder]->mName);
        if (mIs7thCardSelected) {
            // The seventh card dealt to the user: the hand keeps its four sorted first-half
            // cards and then the second half in deal order.
            eng::Node* seventh = mPlayers[0]->getCards()[6];
            mTrumpSuit = cardOf(seventh).suit();
            mTrumpNamed = true;
            CardManager::Instance().highlightCard(seventh, true);
        }
        if (mObserver) mObserver->onHalfDealt(*this, false);
        invoke(&GamePlayScript::startGame, paced(timing::kStartGameDelay));
    }
}

void GamePlayScript::startHandRecord() {
    if (!mMatchRules) {
        mMatchRules = rulesForNewMatch();
        mLastDealer.reset();
    }
    // Chosen in the settings during a match, a level waits for the next one too.
    if (!mMatchLevels) mMatchLevels = levelsForNewMatch();
    mRecord = {};
    mRecord.rules = *mMatchRules;
}

rules::TableRules GamePlayScript::rulesForNewMatch() const {
    if (const RunRules* fixed = world().service<RunRules>()) return fixed->rules;
    return settings::tableRules(world().preferences());
}

void GamePlayScript::selectDealer() {
    // Drawn (seat 3 never deals under the original rules), or the next seat's turn to deal.
    const std::optional<int> inTurn = rules::dealerInTurn(tableRules(), mLastDealer);
    mPlayerIndex =
        inTurn ? *inTurn : world().random().range(0, rules::dealerDrawSeats(tableRules()));
    if (mPlannedDealer) mPlayerIndex = *std::exchange(mPlannedDealer, std::nullopt);
    mRecord.dealer = mPlayerIndex;
    if (mObserver) mObserver->onDealer(*this, mPlayerIndex);
    mLastDealer = mPlayerIndex;
    showNotification("Dealer: " +
                     (mPlayerIndex == 0 ? std::string("You") : mPlayers[mPlayerIndex]->mName));
}

void GamePlayScript::planDeal() {
    DealPlan* plan = world().service<DealPlan>();
    if (!plan || plan->next >= plan->deals.size()) return;
    const PlannedDeal& deal = plan->deals[plan->next++];
    CardList ordered;
    for (rules::Card want : deal.deck)
        for (eng::Node* card : *mCards)
            if (rulesCard(card) == want) ordered.push_back(card);
    *mCards = std::move(ordered);
    mPlannedDealer = deal.dealer;
}

ai::TableState GamePlayScript::tableState() const {
    ai::TableState state = stateWithoutHands();
    for (int seat = 0; seat < 4; ++seat) state.hands[seat] = mPlayers[seat]->handValues();
    return state;
}

ai::TableState GamePlayScript::stateWithoutHands() const {
    ai::TableState state;
    state.record = mRecord;
    if (mTrumpNamed) state.namedTrump = rulesSuit(mTrumpSuit);
    return state;
}

ai::SeatView GamePlayScript::seatView(int seat) const {
    // The other seats' hands are never part of the view: they are not even gathered.
    ai::TableState state = stateWithoutHands();
    state.hands[std::size_t(seat)] = mPlayers[seat]->handValues();
    return ai::seatViewOf(std::move(state), seat);
}

ai::Level GamePlayScript::levelOf(int seat) const {
    return mMatchLevels ? (*mMatchLevels)[seat] : levelsForNewMatch()[seat];
}

std::array<ai::Level, 4> GamePlayScript::levelsForNewMatch() const {
    const SeatLevels* levels = world().service<SeatLevels>();
    if (levels && levels->fixed) return *levels->fixed;
    std::array<ai::Level, 4> chosen;
    chosen.fill(settings::computerLevel(world().preferences()));
    return chosen;
}

double GamePlayScript::paced(double seconds) const {
    // The speed may be changed from the table's own settings panel: read again whenever the
    // store has changed since.
    const eng::PreferenceStore& store = world().preferences();
    if (store.revision() != mPace.revision) {
        mPace.factor = settings::durationFactor(settings::speed(store));
        mPace.revision = store.revision();
    }
    return seconds * mPace.factor;
}

void GamePlayScript::showNotification(const std::string& text) {
    if (!mNote && mNotification) {
        if (eng::Node* note = mNotification->child(scene::kNote))
            mNote = note->getComponent<LabelEx>();
    }
    if (mNote) mNote->setText(text);
    if (mObserver) mObserver->onNotification(*this, text);
}

void GamePlayScript::playSound(int whichSound) {
    if (mObserver) mObserver->onSound(*this, whichSound);
    if (mSoundManager) table_services::playSfx(*mSoundManager, whichSound);
}

// --- back key, help and quit ---

void GamePlayScript::onBackPressed() {
    playSound(0);
    if (mSettings && mSettings->isShowing()) {
        mSettings->back();
        return;
    }
    if (mGameOverDialog) mGameOverDialog->setActive(false);
    if (mHelpDlg && mHelpDlg->isShowing()) {
        mHelpDlg->hide();
    } else if (mQuitDialog && mQuitDialog->isShowing()) {
        mQuitDialog->hide();
    } else if (mQuitDialog) {
        mQuitDialog->show();
    }
    showGameOverIfUncovered();
}

void GamePlayScript::showGameOverIfUncovered() {
    // A finished match offers nothing but its dialog: once help and the quit question are
    // gone it must be back, or the table is a dead end.
    if (!mMatchOver || !mGameOverDialog) return;
    if ((mHelpDlg && mHelpDlg->isShowing()) || (mQuitDialog && mQuitDialog->isShowing())) return;
    mGameOverDialog->setActive(true);
}

void GamePlayScript::onBack() {
    onBackPressed();
}

void GamePlayScript::onShowHelp() {
    playSound(0);
    if (mHelpDlg) {
        // The match's, whatever is chosen for the next one.
        mHelpDlg->setRules(mMatchRules.value_or(rulesForNewMatch()));
        mHelpDlg->show();
    }
}

void GamePlayScript::hideHelp() {
    playSound(0);
    if (mHelpDlg) mHelpDlg->hide();
    showGameOverIfUncovered();
}

void GamePlayScript::onQuitAppYES() {
    playSound(0);
    if (mQuitDialog) mQuitDialog->hide();
    if (mObserver && hasPlayers() && !mMatchOver) mObserver->onMatchLeft(*this);
    quitGame();
}

void GamePlayScript::onQuitAppNO() {
    playSound(0);
    if (mQuitDialog) mQuitDialog->hide();
    showGameOverIfUncovered();
}

void GamePlayScript::quitGame() {
    if (mProgressScreen) mProgressScreen->showScreen();
    invoke(&GamePlayScript::showInterstitialAdOnQuit, timing::kQuitAdDelay);
}

void GamePlayScript::showInterstitialAdOnQuit() {
    if (table_services::adCoordinatorExists()) table_services::showInterstitial();
    // Without an ad coordinator the table is left all the same.
    invoke(&GamePlayScript::loadTitleScene, timing::kTitleLoadDelay);
}

void GamePlayScript::loadTitleScene() {
    world().loadScene(SceneNames::TITLE);
}

void GamePlayScript::showInterstitialAd() {
    if (table_services::adCoordinatorExists()) table_services::showInterstitial();
}
