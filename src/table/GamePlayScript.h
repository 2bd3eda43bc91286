// The controller of the card table: deals, runs the auction, the trump choice and reveal,
// the tricks, the scoring and the end of the match, and moves the cards between places.
// Every step of a hand ends by scheduling the next one (a delayed call or a timed sequence).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/Level.h"
#include "ai/SeatView.h"
#include "ai/TableState.h"
#include "cards/Card.h"
#include "cards/CardObject.h"
#include "cards/Constants.h"
#include "cards/PlayerToCard.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Node.h"
#include "platform/Sequence.h"
#include "platform/Widgets.h"
#include "players/Player.h"
#include "rules/PublicRecord.h"
#include "rules/Rulings.h"
#include "rules/Seats.h"
#include "rules/TableRules.h"
#include "table/SavedMatch.h"
#include "table/TableObservers.h"

class SoundManager;
class QuitDialog;
class HelpScreen;
class BidDialog;
class ProgressScreen;
class LabelEx;
class TableObserver;
class SettingsPanel;
class RuleControls;

class GamePlayScript : public eng::Component {
  public:
    // --- the hand and the match ---
    std::array<std::unique_ptr<Player>, 4> mPlayers;  // index = seat = mID
    CardList* mCards = nullptr;                       // the deck's own list
    CardList mDroppedCards;                           // the card led to the trick (0 or 1)
    CardList mTrickCards;                             // the trick in playing order
    std::vector<PlayerToCard> mPlayerToCardMap;       // (seat, card) of the trick
    std::int32_t mPlayerIndex = 0;
    std::int32_t mCurrentBid = 0;
    std::int32_t mPassBids = 0;
    std::int32_t mHighestBidder = 0;
    bool mIsFirstDeal = false;
    Card::SUIT mTrumpSuit = Card::SUIT::Club;
    bool mIsTrumpAnnounced = false;
    bool mIs7thCardSelected = false;
    std::int32_t mCardDepth = 5;  // grows by 5 per dealt card, for as long as the scene lives
    std::int32_t mOurScore = 0;
    std::int32_t mTheirScore = 0;
    std::int32_t timer = 6;

    // --- companions, taken when the scene starts ---
    SoundManager* mSoundManager = nullptr;
    QuitDialog* mQuitDialog = nullptr;
    HelpScreen* mHelpDlg = nullptr;
    BidDialog* mBidDialog = nullptr;
    RuleControls* mRuleControls = nullptr;  // Double / Redouble / No, Pair, Show trump

    // --- scene references, wired by the scene ---
    std::array<eng::Node*, 4> mPlayerTargets{};
    std::array<eng::Node*, 4> mDropTargets{};
    std::array<eng::Node*, 4> mTrickTargets{};
    // Which seat's played card lies over which (0 lowest): the table's shape sets it so that no
    // card played covers the index of the cards it lies on.
    std::array<int, 4> mTableLayers{0, 1, 2, 3};
    eng::Node* mDeckInitialPos = nullptr;
    eng::Node* mDeckImage = nullptr;
    eng::Node* mNotification = nullptr;
    eng::Node* mAnnouncedSuitObj = nullptr;
    eng::Node* mUserSuitChooser = nullptr;
    eng::Label* mBidWinnerLabel = nullptr;
    std::array<eng::Label*, 4> mPlayerScores{};
    eng::Label* mOurScoreLabel = nullptr;
    eng::Label* mTheirScoreLabel = nullptr;
    eng::Node* mGameOverDialog = nullptr;
    eng::Label* mGameEndMsg = nullptr;
    ProgressScreen* mProgressScreen = nullptr;
    SettingsPanel* mSettings = nullptr;

    // --- engine callbacks ---
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void start() override;
    void update() override;

    // --- start of a hand, dealing, notifications, sound, back key and quitting ---
    void onDeckInitComplete();
    void initPlayers();
    eng::Sequence dealCards();
    void selectDealer();
    void showNotification(const std::string& text);
    void playSound(int whichSound);
    void onBackPressed();
    void onBack();
    void onShowHelp();
    void hideHelp();
    void onQuitAppYES();
    void onQuitAppNO();
    void quitGame();
    void showInterstitialAdOnQuit();
    void loadTitleScene();
    void showInterstitialAd();

    // --- auction ---
    void startBidding();
    bool canContinueBidding() const;
    void onBid(int bidAmount);
    void onBidByPlayer(eng::Button& control);
    void showBidDialog();
    Player& getNextPlayer();
    void onBidComplete();

    // --- trump ---
    void showUserSuitChooser();
    void onSuitSelected(eng::Button& control);
    void hideUserSuitChooser();
    void showAnnouncedSuit(const std::string& sprite);
    void hideAnnouncedSuit();
    void hideTrumpSuit();

    // --- the options of the table's rules (GamePlayRules.cpp) ---
    // The rules of the match in play (a new match takes them from the run or the preferences).
    const rules::TableRules& tableRules() const { return mRecord.rules; }
    // After the trump is named: the doubling round when the rules have one, then the deal.
    void startDoubling();
    void askNextDouble();
    void onDoubleAnswer(bool yes);
    void onDoubleByPlayer(bool yes);
    // The seat to play declares the Pair, or asks for the hidden trump.
    void declarePair(int seat);
    void askForTrump(int seat);
    void onPairByPlayer();
    void onShowTrumpByPlayer();
    // The user's choices at its turn in trick play (the Pair, the trump on request).
    void offerUserTurnChoices();
    void offerNoUserTurnChoices();
    // A computer seat's choices before it plays its card.
    void makeComputerTurnChoices(Player& p);
    std::string seatName(int seat) const;
    // "Riru (20)", with the multiplier after a double ("Riru (20) x2").
    std::string bidWinnerText() const;

    // --- tricks ---
    void startGame();
    void setTurn();
    void throwCardAi();
    void onCardDroppedByAi(Player& player, eng::Node* droppedCard);
    void onCardDroppedByUser(eng::Node* cardObj);
    void setTurnOver();
    Player& getTrickWinningPlayer();
    // The trick goes to the winner's pile, or stays in the middle until the next lead when
    // the player keeps the last trick on the table.
    void takeTrick(int winnerSeat);
    eng::Sequence flyToPile(int winnerSeat, CardList* cards);
    void releaseKeptTrick();
    void updatePlayerTrickScore();
    bool isAllPlayersEmpty() const;
    eng::Node* getDroppedCard() const;
    // Lets the user play the cards the rules allow now, and no other.
    void enableUserPlayableCards();
    void disableAllCardsOfUser();

    // --- scoring and the end of the match ---
    void onHandFinished();
    void onGameOver(const std::string& msg);
    void newGameTimer();
    void onPlayAgain();
    void onPlayNewGame();
    // The cards back to the deck for the next hand, once no full-screen advert is up.
    void collectForTheNextHand();
    eng::Sequence moveCardsToDeck(CardList allCards);
    void onMovingCardsBackToDeckComplete(const CardList& allCards);

    // --- layout and card motion ---
    void placeDealtCard(eng::Node* card, int seat, int countBefore);
    void onCompleteDeal();
    eng::Sequence sortCardPositins(int seat, double delay, bool notifyComplete);
    void repositionCardsAfterDrop(Player& player, eng::Node* cardObj);
    void updateCurrentLocationsOfPlayerCards();
    void recentreUserHand();
    // Puts every card that lies still where the anchors have it now (after the table was laid
    // out again); false while some card is still on its way.
    bool layCardsOut();
    // The computer seat's card flies to its place on the table; its landing counts it.
    void throwCardMotion(eng::Node* card, int seat);
    void userDropMotion(eng::Node* card);
    // Where the n-th card of a seat's hand rests (counting from 0).
    eng::Vec3 handSlot(int seat, int n) const;
    void layOnTable(eng::Node* card, int seat);

    // --- taking up a saved match (GamePlayResume.cpp) ---
    // Deals the saved deck as it was dealt, plays the saved tricks into the winners' piles,
    // restores bid, trump, reveal and labels, and lets the last trick's winner lead.
    void rebuildHand(const HandRecord& hand);

    // The scene's own listeners (the cues), told after the world's observer.
    void addListener(TableObserver& listener) { mListeners.add(listener); }

    // --- for observers ---
    Player& player(int seat) { return *mPlayers[seat]; }
    const Player& player(int seat) const { return *mPlayers[seat]; }
    bool hasPlayers() const { return mPlayers[0] != nullptr; }
    // Hints the user asked for in this hand (counted by the hint itself).
    int hintsThisHand() const { return mHintsThisHand; }
    void countHint() { ++mHintsThisHand; }
    // Tricks taken so far in this hand.
    int tricksTaken() const { return mTricksTaken; }
    // Game time at which the scene started (the time origin of the hand history).
    double sceneStartTime() const { return mSceneStartTime; }
    // What every seat has seen of the hand so far, kept as the hand goes.
    const rules::PublicRecord& record() const { return mRecord; }
    // The whole hand as it stands, every seat's cards included.
    ai::TableState tableState() const;
    // All that `seat` knows now: its hand, the record, and the trump if revealed or its own.
    ai::SeatView seatView(int seat) const;
    // The level that decides for `seat` (classic unless the world says otherwise).
    ai::Level levelOf(int seat) const;
    static constexpr int DECK_COUNT = rules::kDeckSize;
    // A table delay or card motion at the player's chosen game speed (Normal: unchanged).
    double paced(double seconds) const;

  private:
    // The game speed's duration factor as of a preference store revision.
    struct Pace {
        std::uint64_t revision = 0;  // no store has revision 0
        double factor = 1.0;
    };
    mutable Pace mPace;

    static bool isOurSide(int seat) { return rules::isOurSide(seat); }
    void revealTrump();
    // The rules for the match starting now: fixed for the run, or the player's choice.
    rules::TableRules rulesForNewMatch() const;
    // The levels for the match starting now: fixed for the run, or the player's choice.
    std::array<ai::Level, 4> levelsForNewMatch() const;
    void startHandRecord();
    void showGameOverIfUncovered();
    // The card the computer seat to play plays, thought about since its turn began.
    eng::Node* computerCard(Player& p);
    void startThinking(Player& p);
    // The card `p` is thinking about elsewhere is not known yet.
    bool stillThinking(const Player& p) const;
    void planDeal();
    // The public record and the named trump, no seat's cards yet.
    ai::TableState stateWithoutHands() const;
    // Cards outlive the table (the deck keeps them across scene loads): a tween that ends
    // after the table is gone must not call into it.
    template <class Fn>
    std::function<void()> whileAlive(Fn fn) {
        return [alive = lifeToken(), fn = std::move(fn)] {
            if (!alive.expired()) fn();
        };
    }
    void setPlayable(eng::Node* card, bool playable);
    void dropAllCards();
    void takeUpSavedMatch();
    void showTrumpPanelAtOnce();

    // The world's observer (the history, tests) followed by the scene's own cues.
    TableObservers mListeners;
    TableObserver* mObserver = nullptr;
    LabelEx* mNote = nullptr;
    eng::EventToken mDeckToken = 0;
    eng::EventToken mDropToken = 0;
    bool mSubscribed = false;
    int mTricksTaken = 0;
    int mHintsThisHand = 0;
    CardList mKeptTrick;  // the last trick, left in the middle until the next lead
    int mKeptTrickWinner = 0;
    std::vector<int> mKeptTrickSeats;  // who played each card of the kept trick
    bool mMatchOver = false;           // the end-of-match dialog waits for play again
    rules::PublicRecord mRecord;
    bool mTrumpNamed = false;  // the bidder knows the trump
    std::optional<int> mPlannedDealer;
    // The rules of the match in play, once its first hand is dealt (reset for a new match).
    std::optional<rules::TableRules> mMatchRules;
    std::optional<int> mLastDealer;  // of this match's hand before, for the deal in turn
    std::optional<rules::DoublingRound> mDoubling;
    std::future<rules::Card> mThought;
    int mThoughtSeat = -1;
    bool mThoughtElsewhere = false;  // by the world's CardThinker, which is never waited for
    double mSceneStartTime = 0;
    std::optional<SavedMatch> mResume;  // the saved match this table takes up
    // The levels of the match in play, once its first hand is dealt or it is taken up (reset
    // for a new match).
    std::optional<std::array<ai::Level, 4>> mMatchLevels;
};
