// Plays the user's seat through the scene, as a touch would: it presses the bid dialog's,
// the suit chooser's, the table rules' (double, Pair, Show trump) and the play-again controls and
// drags cards out of the hand with pointer events. Optionally adds stray input (the monkey) to
// shake the table.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Random.h"
#include "platform/Sequence.h"
#include "platform/Vec.h"

class GamePlayScript;
namespace eng {
class Button;
class Node;
}  // namespace eng

class Autopilot : public eng::Component {
  public:
    enum class User { Random, Computer };
    struct Options {
        User user = User::Random;
        double think = 0.3;   // seconds before each action
        bool monkey = false;  // stray input at random moments
        std::optional<std::uint64_t> seed;
    };

    explicit Autopilot(Options options);

    // Whether to press the play-again control when a match is over (default: always).
    std::function<bool()> mayPlayAgain;
    // Buttons (by node name) pressed whenever they show and nothing else is to be done,
    // e.g. the title screen's "Play" for a desktop autoplay.
    std::vector<std::string> pressWhenShown;

    void update() override;
    // Whether the autopilot needs another frame to look at the table: it has nothing scheduled
    // and something has happened since it last looked. A front end that only runs frames when
    // something is due keeps running them while this holds.
    bool wantsFrame() const;
    // Its own random source (the user's choices and the monkey's input).
    eng::Random& random() { return mRandom; }

    static constexpr int kUserTouch = 1;
    // How long a full-screen advertisement stays before the autopilot closes it, as a person
    // would after a glance.
    static constexpr double kAdGlance = 1.0;

  private:
    // What the user does next, as the table looks now.
    enum class Step { None, CloseAd, Bid, Trump, Double, PlayAgain, Play, PressShown };
    Step nextStep();
    void take(Step step);
    GamePlayScript* table();
    bool modalShowing(GamePlayScript& t) const;
    void later(std::function<void()> action);
    void later(std::function<void()> action, double seconds);
    void chooseBid();
    void chooseTrump();
    void chooseDouble();
    // Declares the Pair or asks for the trump first when offered and wanted.
    void makeTurnChoices(GamePlayScript& t);
    void playCard();
    void pressShownButton();
    eng::Node* pickCard(GamePlayScript& t);
    std::vector<eng::Node*> playableCards(GamePlayScript& t) const;
    eng::Sequence drag(eng::Node* card, int touchId, eng::Vec2 worldDelta, int holdFrames);
    // A spot of the card no other card covers (screen pixels); `thorough` tries more spots.
    std::optional<eng::Vec2> touchPointOf(eng::Node* card, bool thorough = true) const;
    static void press(eng::Button* button);

    // The monkey.
    void monkeyStep();
    void scheduleMonkey();
    void monkeyTapOrDragBlocked(bool dragIt);
    void monkeyDragInside();
    void monkeySecondTouch();
    void monkeyHelp();
    void monkeyBack();
    void monkeyRuleControl();

    Options mOptions;
    eng::Random mRandom;
    GamePlayScript* mTable = nullptr;
    std::weak_ptr<void> mTableLife;
    bool mBusy = false;  // an action is scheduled or a gesture is under way
    bool mUserTouchDown = false;
    unsigned mTouchesDown = 0;  // bit per touch id
    bool mMonkeyStarted = false;
    bool mMonkeyBusy = false;
    std::uint64_t mWorkSeen = ~std::uint64_t{0};  // the world's work count at the last look
};
