// The user's seat played through the scene (see Autopilot.h).
#include "table/Autopilot.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>

#include "ads/HouseAdNetwork.h"
#include "ai/Level.h"
#include "cards/Card.h"
#include "cards/RulesCard.h"
#include "interaction/DragDropItemEx.h"
#include "interaction/HelpScreen.h"
#include "interaction/ProgressScreen.h"
#include "interaction/QuitDialog.h"
#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/StdCompat.h"
#include "platform/World.h"
#include "players/SharedRandom.h"
#include "table/BidDialog.h"
#include "table/GamePlayScript.h"
#include "table/GameSceneNames.h"
#include "table/RuleControls.h"
#include "table/TagValue.h"

namespace {
// Where the user's card is let go: well above the hand area, in the middle of the table.
constexpr float kReleaseY = 0.18f;
// Each kind of drag has its own touch id, so they can overlap; the id also tells drag which busy
// flag to release at its end.
constexpr int kSecondTouch = 4;
constexpr int kMonkeyTouch = 3;
constexpr int kMonkeyInsideTouch = 2;

// A card of the user's hand that may be played now.
bool playable(const eng::Node& card) {
    // A card without a DragDropItemEx, or one already held by a touch, does not count, so a second
    // drag never picks a card that is being held.
    const auto* drag = card.getComponent<DragDropItemEx>();
    return drag && drag->mIsActive && !drag->isPressed();
}

// Accepts a null root and gives null when the node or its Button is missing; press ignores null,
// so callers can pass the result straight on.
eng::Button* buttonNamed(eng::Node* root, const char* name) {
    eng::Node* n = root ? root->findDescendant(name) : nullptr;
    return n ? n->getComponent<eng::Button>() : nullptr;
}
}  // namespace

Autopilot::Autopilot(Options options) : mOptions(options) {
    if (mOptions.seed) mRandom.seed(*mOptions.seed);
}

// The cached pointer is used only while the table's life token holds. Once that expires the world
// is searched again, and null means no table is there.
GamePlayScript* Autopilot::table() {
    if (mTable && !mTableLife.expired()) return mTable;
    mTable = world().findComponent<GamePlayScript>();
    mTableLife = mTable ? mTable->lifeToken() : std::weak_ptr<void>{};
    return mTable;
}

bool Autopilot::modalShowing(GamePlayScript& t) const {
    return (t.mHelpDlg && t.mHelpDlg->isShowing()) ||
           (t.mQuitDialog && t.mQuitDialog->isShowing()) ||
           (t.mProgressScreen && t.mProgressScreen->screen &&
            t.mProgressScreen->screen->activeSelf());
}

void Autopilot::update() {
    // Noted on every update, even while busy, so that wantsFrame compares against the latest frame
    // this component has seen.
    mWorkSeen = world().workCount();
    // Must come before the mBusy check. It runs once; after that monkeyStep keeps rescheduling
    // itself.
    if (mOptions.monkey && !mMonkeyStarted) {
        mMonkeyStarted = true;
        scheduleMonkey();
    }
    if (mBusy) return;
    // Looked at every frame, and most frames have nothing for the user to do.
    if (const Step step = nextStep(); step != Step::None) take(step);
}

// The order of the tests is the priority. An ad comes first because it is handled with or without
// a table, and a busy overlay, help or quit dialog holds back everything below it.
Autopilot::Step Autopilot::nextStep() {
    if (HouseAdNetwork::isInterstitialShowing(world())) return Step::CloseAd;
    GamePlayScript* t = table();
    if (!t) return pressWhenShown.empty() ? Step::None : Step::PressShown;
    if (!t->hasPlayers() || modalShowing(*t)) return Step::None;
    if (t->mBidDialog && t->mBidDialog->isShowing()) return Step::Bid;
    if (t->mUserSuitChooser && t->mUserSuitChooser->activeSelf()) return Step::Trump;
    if (t->mRuleControls && t->mRuleControls->doubleShowing()) return Step::Double;
    // With no mayPlayAgain callback set, the answer is yes. A refusal gives None at once, so the
    // buttons of pressWhenShown are not tried while this dialog is up.
    if (t->mGameOverDialog && t->mGameOverDialog->activeSelf())
        return !mayPlayAgain || mayPlayAgain() ? Step::PlayAgain : Step::None;
    if (t->mPlayerIndex == 0 &&
        eng::compat::anyOf(t->player(0).getCards(), [](auto* c) { return playable(*c); }))
        return Step::Play;
    return pressWhenShown.empty() ? Step::None : Step::PressShown;
}

// Most steps wait out a delay in later, which keeps nextStep from being asked again meanwhile. The
// delayed actions check the table afresh, since it may have changed during the wait.
void Autopilot::take(Step step) {
    switch (step) {
        case Step::None:
            return;
        case Step::CloseAd:
            later([this] { press(HouseAdNetwork::findInterstitialClose(world())); }, kAdGlance);
            return;
        case Step::Bid:
            later([this] { chooseBid(); });
            return;
        case Step::Trump:
            later([this] { chooseTrump(); });
            return;
        case Step::Double:
            later([this] { chooseDouble(); });
            return;
        case Step::PlayAgain:
            later([this] {
                GamePlayScript* g = table();
                if (g && !modalShowing(*g) && g->mGameOverDialog->activeSelf())
                    press(buttonNamed(g->mGameOverDialog, scene::kPlayAgain));
            });
            return;
        case Step::Play:
            later([this] { playCard(); });
            return;
        case Step::PressShown:
            // Called without a delay here: it goes through later itself, and only if it finds a
            // button, so an unsuccessful look does not set mBusy.
            pressShownButton();
            return;
    }
}

bool Autopilot::wantsFrame() const {
    // While an action is pending no frame is asked for; otherwise one is wanted as soon as the
    // world's work count has moved since the last update.
    return !mBusy && world().workCount() != mWorkSeen;
}

void Autopilot::later(std::function<void()> action) {
    later(std::move(action), mOptions.think);
}

void Autopilot::later(std::function<void()> action, double seconds) {
    mBusy = true;
    invoke(
        [this, action = std::move(action)] {
            // Cleared before the action runs, not after, because playCard sets it again for the
            // length of its drag.
            mBusy = false;
            action();
        },
        seconds);
}

void Autopilot::press(eng::Button* button) {
    // A button that is hidden, directly or through a parent, or whose collider is disabled is not
    // clicked. One without a collider is judged by its visibility alone.
    if (!button || !button->node().activeInHierarchy()) return;
    if (const auto* area = button->node().getComponent<eng::Collider>(); area && !area->enabled())
        return;
    button->click();
}

void Autopilot::chooseBid() {
    GamePlayScript* t = table();
    if (!t || modalShowing(*t) || !t->mBidDialog || !t->mBidDialog->isShowing()) return;
    std::vector<eng::Button*> open;
    for (eng::Button* value : t->mBidDialog->mBidValues)
        if (!BidDialog::isCrossed(*value)) open.push_back(value);
    eng::Button* pass = buttonNamed(t->mBidDialog->mDialog, scene::kBidPass);
    // Pass is the fallback: it stands if the computer's amount matches no uncrossed value, or if
    // the random user draws no bid.
    eng::Button* choice = pass;
    if (mOptions.user == User::Computer) {
        // The computer's choices draw from the world's generator through SharedRandom, while the
        // random user and the monkey draw from mRandom.
        SharedRandom random(world().random());
        const int amount = ai::chooseBid(t->levelOf(0), t->seatView(0), random);
        for (eng::Button* value : open)
            if (tagValue(*value) == amount) choice = value;
    } else if (!open.empty() && mRandom.range(0, 2) == 1) {
        // The indexing relies on range leaving out its upper end: with three open values it gives
        // 0, 1 or 2. The draw above is therefore an even chance.
        choice = open[std::size_t(mRandom.range(0, int(open.size())))];
    }
    press(choice);
}

void Autopilot::chooseTrump() {
    GamePlayScript* t = table();
    if (!t || modalShowing(*t) || !t->mUserSuitChooser || !t->mUserSuitChooser->activeSelf())
        return;
    int choice = 0;
    if (mOptions.user == User::Computer) {
        SharedRandom random(world().random());
        // The enum value is used as an index into kSuitButtons, so the order of the two must
        // agree. The random user draws from the same five entries, 0 to 4.
        choice = static_cast<int>(ai::chooseTrump(t->levelOf(0), t->seatView(0), random));
    } else {
        choice = mRandom.range(0, 5);
    }
    press(buttonNamed(t->mUserSuitChooser, scene::kSuitButtons[choice]));
}

void Autopilot::chooseDouble() {
    GamePlayScript* t = table();
    if (!t || modalShowing(*t) || !t->mRuleControls || !t->mRuleControls->doubleShowing()) return;
    const bool yes = mOptions.user == User::Computer
                         ? ai::chooseDouble(t->levelOf(0), t->seatView(0))
                         : mRandom.range(0, 2) == 1;
    press(yes ? t->mRuleControls->mDoubleYes : t->mRuleControls->mDoubleNo);
}

// Settled before the card is picked, because these offers belong to the turn about to be played. A
// random draw is made only for a control that is offered.
void Autopilot::makeTurnChoices(GamePlayScript& t) {
    RuleControls* controls = t.mRuleControls;
    if (!controls) return;
    const bool computer = mOptions.user == User::Computer;
    if (controls->showTrumpOffered() &&
        (computer ? ai::chooseAskForTrump(t.levelOf(0), t.seatView(0)) : mRandom.range(0, 2) == 1))
        press(controls->mShowTrumpButton);
    // Asking may have made the Pair possible.
    if (controls->pairOffered() &&
        (computer ? ai::choosePair(t.levelOf(0), t.seatView(0)) : mRandom.range(0, 2) == 1))
        press(controls->mPairButton);
}

std::vector<eng::Node*> Autopilot::playableCards(GamePlayScript& t) const {
    std::vector<eng::Node*> out;
    for (eng::Node* card : t.player(0).getCards())
        if (playable(*card)) out.push_back(card);
    return out;
}

// If the computer's wanted card is not among the playable ones, a random playable card is taken
// instead, so null comes back only when there are none.
eng::Node* Autopilot::pickCard(GamePlayScript& t) {
    std::vector<eng::Node*> cards = playableCards(t);
    if (cards.empty()) return nullptr;
    if (mOptions.user == User::Computer) {
        SharedRandom random(world().random());
        const rules::Card wanted = ai::chooseCard(t.levelOf(0), t.seatView(0), random);
        for (eng::Node* card : cards)
            if (rulesCard(card) == wanted) return card;
    }
    return cards[std::size_t(mRandom.range(0, int(cards.size())))];
}

std::optional<eng::Vec2> Autopilot::touchPointOf(eng::Node* card, bool thorough) const {
    const auto* area = card->getComponent<eng::Collider>();
    if (!area || !area->enabled()) return std::nullopt;
    // Cards of a hand overlap: look for a spot where this card is the top-most one.
    const eng::Rect box = area->worldBounds();
    // Spots are tried at mid-height, as fractions of the width: a box starting at 1.0 and 0.2 wide
    // is first tested at 1.03. Without thorough only that first spot counts.
    const float y = box.y + box.h * 0.5f;
    static constexpr float kSpots[] = {0.15f, 0.05f, 0.3f, 0.5f, 0.7f, 0.9f};
    for (float f : std::span(kSpots, thorough ? std::size(kSpots) : 1)) {
        const eng::Vec2 p{box.x + box.w * f, y};
        const eng::Collider* hit = world().hitTest(p);
        if (hit && &hit->node() == card) return world().worldToScreen(p);
    }
    return std::nullopt;
}

void Autopilot::playCard() {
    GamePlayScript* t = table();
    if (!t || modalShowing(*t)) return;
    makeTurnChoices(*t);
    eng::Node* card = pickCard(*t);
    if (!card) return;
    const eng::Vec3 at = card->position();
    // Both flags are set before the drag starts because drag clears them itself. The check below
    // relies on startSequence running drag at once up to its first wait.
    mBusy = true;
    mUserTouchDown = true;
    startSequence(drag(card, kUserTouch, {0, kReleaseY - at.y}, 0));
    if (!mUserTouchDown) return;  // the card could not be touched
    // The monkey sometimes holds a second card meanwhile, past the first one's release.
    if (mOptions.monkey && mRandom.range(0, 3) == 0) {
        std::vector<eng::Node*> others = playableCards(*t);
        // The card already being dragged is taken out, so the second touch goes to another one.
        // Its six held frames let the first card's release, which has none, come earlier.
        std::erase(others, card);
        if (!others.empty())
            startSequence(drag(others[std::size_t(mRandom.range(0, int(others.size())))],
                               kSecondTouch, {0, 0.02f}, 6));
    }
}

// Plays one touch over several frames: down, two moves, an optional hold, up. If the card cannot
// be reached or the id is in use nothing is queued, but the flags at the end are still released.
eng::Sequence Autopilot::drag(eng::Node* card, int touchId, eng::Vec2 worldDelta, int holdFrames) {
    const std::optional<eng::Vec2> start = touchPointOf(card);
    // A touch id is down only once at a time.
    const unsigned bit = 1u << unsigned(touchId);
    // Touch 4, for example, owns bit 16 of mTouchesDown.
    const bool free = (mTouchesDown & bit) == 0;
    if (start && free) {
        mTouchesDown |= bit;
        // One world unit is half the screen's height, and screen y grows downwards. On a 720-pixel
        // screen a delta of 0.5 upwards becomes 180 pixels less, on top of the first 3-pixel
        // nudge.
        const float halfHeight = float(world().screen().heightPx()) / 2;
        const eng::Vec2 first{start->x, start->y - 3};
        const eng::Vec2 last{first.x + worldDelta.x * halfHeight,
                             first.y - worldDelta.y * halfHeight};
        eng::Input& input = world().input();
        input.queuePointer({touchId, eng::PointerPhase::Down, *start});
        co_await eng::nextFrame();
        input.queuePointer({touchId, eng::PointerPhase::Move, first});
        co_await eng::nextFrame();
        input.queuePointer({touchId, eng::PointerPhase::Move, last});
        co_await eng::nextFrame();
        for (int i = 0; i < holdFrames; ++i) co_await eng::nextFrame();
        input.queuePointer({touchId, eng::PointerPhase::Up, last});
        co_await eng::nextFrame();
        // Freed one frame after the release was queued, so the same id cannot go down again in the
        // frame of its own release.
        mTouchesDown &= ~bit;
    }
    // The second touch releases no flag, since its callers set none; only its bit in mTouchesDown
    // keeps it from overlapping itself.
    if (touchId == kUserTouch) {
        mUserTouchDown = false;
        mBusy = false;
    } else if (touchId != kSecondTouch) {
        mMonkeyBusy = false;
    }
}

void Autopilot::pressShownButton() {
    // The order of the names is their priority: the first one that is visible and has a Button is
    // taken, and the rest wait for a later update.
    for (const std::string& name : pressWhenShown) {
        eng::Node* n = world().find(name);
        if (!n || !n->activeInHierarchy() || !n->getComponent<eng::Button>()) continue;
        // Captures the name rather than the node and looks it up again, since the node may be gone
        // or hidden when the delay ends.
        later([this, name] {
            eng::Node* again = world().find(name);
            if (again && again->activeInHierarchy()) press(again->getComponent<eng::Button>());
        });
        return;
    }
}

// --- the monkey ---

void Autopilot::scheduleMonkey() {
    // The wait is between 0.2 and 2.199 seconds.
    invoke([this] { monkeyStep(); }, 0.2 + double(mRandom.range(0, 2000)) / 1000.0);
}

void Autopilot::monkeyStep() {
    // Rescheduled before anything else, so that none of the early returns below can end the chain
    // of steps.
    scheduleMonkey();
    GamePlayScript* t = table();
    if (!t || !t->hasPlayers() || mMonkeyBusy) return;
    const bool gameOver = t->mGameOverDialog && t->mGameOverDialog->activeSelf();
    // Nothing stray reaches the end-of-match dialog: the back key would hide it for good.
    if (gameOver) return;
    // Under the original rules there is no such control: its draw is left out too.
    if (!t->tableRules().isOriginal() && mRandom.range(0, 7) == 0) {
        // Taken in one step out of seven when the rules are not the original ones.
        monkeyRuleControl();
        return;
    }
    // Six equally likely draws: 0 to 4 have their own case and 5 falls to the back key. The table
    // was checked above, so these methods use it without a null check.
    switch (mRandom.range(0, 6)) {
        case 0:
            monkeyTapOrDragBlocked(false);
            break;
        case 1:
            monkeyTapOrDragBlocked(true);
            break;
        case 2:
            monkeyDragInside();
            break;
        case 3:
            monkeySecondTouch();
            break;
        case 4:
            monkeyHelp();
            break;
        default:
            monkeyBack();
            break;
    }
}

void Autopilot::monkeyTapOrDragBlocked(bool dragIt) {
    GamePlayScript* t = table();
    if (modalShowing(*t)) return;
    std::vector<eng::Node*> blocked;
    for (int seat = 0; seat < 4; ++seat)
        for (eng::Node* card : t->player(seat).getCards()) {
            // Cards without a DragDropItemEx are passed over here; the cards of the current trick
            // are added below whatever their state.
            const auto* drag = card->getComponent<DragDropItemEx>();
            if (drag && !drag->mIsActive) blocked.push_back(card);
        }
    for (eng::Node* card : t->mTrickCards) blocked.push_back(card);
    if (blocked.empty()) return;
    eng::Node* card = blocked[std::size_t(mRandom.range(0, int(blocked.size())))];
    if (!touchPointOf(card, false)) return;
    mMonkeyBusy = true;
    // A drag goes up to 0.3 sideways either way and up to 0.59 upwards, in half screen heights; a
    // tap has no delta.
    const eng::Vec2 delta = dragIt ? eng::Vec2{float(mRandom.range(-30, 31)) / 100.0f,
                                               float(mRandom.range(0, 60)) / 100.0f}
                                   : eng::Vec2{0, 0};
    startSequence(drag(card, kMonkeyTouch, delta, 0));
}

void Autopilot::monkeyDragInside() {
    GamePlayScript* t = table();
    if (modalShowing(*t)) return;
    std::vector<eng::Node*> cards = playableCards(*t);
    if (cards.empty()) return;
    eng::Node* card = cards[std::size_t(mRandom.range(0, int(cards.size())))];
    if (!touchPointOf(card)) return;
    mMonkeyBusy = true;
    // A short move: on a 720-pixel screen about 11 pixels sideways and 14 up, plus the first
    // nudge.
    startSequence(drag(card, kMonkeyInsideTouch, {0.03f, 0.04f}, 1));
}

void Autopilot::monkeySecondTouch() {
    GamePlayScript* t = table();
    // Makes sense only while the user's own card is held, as it tests a second finger during that
    // drag.
    if (modalShowing(*t) || !mUserTouchDown) return;
    std::vector<eng::Node*> cards = playableCards(*t);
    if (cards.empty()) return;
    startSequence(
        drag(cards[std::size_t(mRandom.range(0, int(cards.size())))], kSecondTouch, {0, 0.02f}, 4));
}

void Autopilot::monkeyHelp() {
    GamePlayScript* t = table();
    if (modalShowing(*t)) return;
    press(buttonNamed(&t->node(), scene::kHelpButton));
    // Keeps other monkey steps away until the help is closed, 0.3 to 1.499 seconds later. The
    // table is fetched anew then, and if no help is showing only the flag is released.
    mMonkeyBusy = true;
    invoke(
        [this] {
            mMonkeyBusy = false;
            GamePlayScript* g = table();
            if (g && g->mHelpDlg && g->mHelpDlg->isShowing())
                press(buttonNamed(g->mHelpDlg->mHelpScreen, scene::kHelpClose));
        },
        0.3 + double(mRandom.range(0, 1200)) / 1000.0);
}

void Autopilot::monkeyRuleControl() {
    // A stray press of one of the rules' controls, whether or not it is up.
    GamePlayScript* t = table();
    if (modalShowing(*t) || !t->mRuleControls) return;
    RuleControls& c = *t->mRuleControls;
    const std::array<eng::Button*, 4> buttons{c.mDoubleYes, c.mDoubleNo, c.mPairButton,
                                              c.mShowTrumpButton};
    eng::Button* b = buttons[std::size_t(mRandom.range(0, int(buttons.size())))];
    // press drops the click when the drawn control is missing or hidden, so many of these draws do
    // nothing.
    press(b);
}

void Autopilot::monkeyBack() {
    GamePlayScript* t = table();
    if (t->mQuitDialog && t->mQuitDialog->isShowing()) return;
    bool cardsInHand = false;
    for (int seat = 0; seat < 4; ++seat) cardsInHand |= !t->player(seat).getCards().empty();
    // The end-of-match dialog can only come once every hand is empty.
    if (!cardsInHand) return;
    // If the back key brings up the quit dialog, it is answered with No after 0.3 to 0.999
    // seconds, so the match goes on.
    world().input().queueBack();
    mMonkeyBusy = true;
    invoke(
        [this] {
            mMonkeyBusy = false;
            GamePlayScript* g = table();
            if (g && g->mQuitDialog && g->mQuitDialog->isShowing())
                press(buttonNamed(g->mQuitDialog->mQuitDlg, scene::kQuitNo));
        },
        0.3 + double(mRandom.range(0, 700)) / 1000.0);
}
