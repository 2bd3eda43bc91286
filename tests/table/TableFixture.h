// Test helper: the game scene on the virtual clock, with a deck laid out in advance, a chosen
// dealer, a recording observer, and the user's controls and card gestures as a touch makes them.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "interaction/DragDropItemEx.h"
#include "interaction/SceneNames.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Collider.h"
#include "platform/Platform.h"
#include "platform/World.h"
#include "table/Autopilot.h"
#include "table/GamePlayScript.h"
#include "table/GameScene.h"
#include "table/GameSceneNames.h"
#include "table/TableObserver.h"

// "JH" -> "heart_jack", "TS" -> "spade_10", "7D" -> "diamond_7".
inline std::string cardName(const std::string& code) {
    std::string rank;
    switch (code.at(0)) {
        case 'A':
            rank = "ace";
            break;
        case 'T':
            rank = "10";
            break;
        case 'J':
            rank = "jack";
            break;
        case 'Q':
            rank = "queen";
            break;
        case 'K':
            rank = "king";
            break;
        default:
            rank = std::string(1, code.at(0));
            break;
    }
    std::string suit;
    switch (code.at(1)) {
        case 'H':
            suit = "heart";
            break;
        case 'S':
            suit = "spade";
            break;
        case 'D':
            suit = "diamond";
            break;
        default:
            suit = "club";
            break;
    }
    return suit + "_" + rank;
}

inline std::vector<std::string> namesOf(const CardList& cards) {
    std::vector<std::string> out;
    for (eng::Node* c : cards) out.push_back(c->name());
    return out;
}

// Everything the table reports, with the game time of each report.
struct RecordingObserver : TableObserver {
    struct Note {
        double time;
        std::string text;
    };
    struct Sound {
        double time;
        int index;
    };
    std::vector<Note> notes;
    std::vector<Sound> sounds;
    std::vector<std::pair<int, int>> bids;
    std::vector<int> forced, reveals, trickWinners;
    std::vector<std::string> results;
    std::vector<double> scoredAt;
    std::vector<std::vector<std::pair<int, std::string>>> tricks;
    int decks = 0;
    std::function<void(GamePlayScript&, int)> onDealerHook;

    void onDeckReady(GamePlayScript&) override { ++decks; }
    void onDealer(GamePlayScript& t, int seat) override {
        if (onDealerHook) onDealerHook(t, seat);
    }
    void onBid(GamePlayScript&, int seat, int amount) override { bids.emplace_back(seat, amount); }
    void onForcedBid(GamePlayScript&, int seat) override { forced.push_back(seat); }
    void onTrumpRevealed(GamePlayScript&, int seat) override { reveals.push_back(seat); }
    void onTrickTaken(GamePlayScript& t, int winner) override {
        trickWinners.push_back(winner);
        std::vector<std::pair<int, std::string>> plays;
        for (const PlayerToCard& e : t.mPlayerToCardMap) plays.emplace_back(e.mID, e.mCard->name());
        tricks.push_back(plays);
    }
    void onHandScored(GamePlayScript& t, const std::string& result) override {
        results.push_back(result);
        scoredAt.push_back(t.world().time());
    }
    void onNotification(GamePlayScript& t, const std::string& text) override {
        notes.push_back({t.world().time(), text});
    }
    void onSound(GamePlayScript& t, int index) override {
        sounds.push_back({t.world().time(), index});
    }
    std::optional<double> timeOfNote(const std::string& text, int nth = 0) const {
        for (const Note& n : notes)
            if (n.text == text && nth-- == 0) return n.time;
        return std::nullopt;
    }
    int countSounds(int index) const {
        int n = 0;
        for (const Sound& s : sounds) n += s.index == index;
        return n;
    }
};

class TableFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        world.random().seed(12345);
        registerGameScene(world);
        world.provide<TableObserver>(&events);
        // Subscribed before the table, so the table deals from the arranged deck.
        mDeckToken = DeckManager::DeckInitCompleteEvent.subscribe([this] { arrangeDeck(); });
        events.onDealerHook = [this](GamePlayScript& t, int) {
            if (dealer) t.mPlayerIndex = *dealer;
        };
    }
    void TearDown() override {
        world.setScreen(nullptr);  // a test may have put the table in `screen`
        DeckManager::DeckInitCompleteEvent.unsubscribe(mDeckToken);
    }

    // The cards each seat is dealt, in deal order (first four in the first half); seats left
    // short are filled from the unused cards.
    void deal(std::array<std::vector<std::string>, 4> codes) { hands = std::move(codes); }
    void deal(std::vector<std::string> s0, std::vector<std::string> s1, std::vector<std::string> s2,
              std::vector<std::string> s3) {
        hands = std::array<std::vector<std::string>, 4>{s0, s1, s2, s3};
    }

    void start() { world.loadSceneNow(SceneNames::GAME); }
    GamePlayScript& table() { return *world.findComponent<GamePlayScript>(); }
    eng::Node* node(const std::string& name) { return world.find(name); }
    bool shown(const std::string& name) {
        eng::Node* n = node(name);
        return n && n->activeInHierarchy();
    }
    bool run(const std::function<bool()>& done, double maxSeconds = 120) {
        return eng::runUntil(world, clock, done, maxSeconds);
    }
    void runFor(double seconds) { eng::runFor(world, clock, seconds); }
    bool runUntilShown(const std::string& name, double maxSeconds = 120) {
        return run([&] { return shown(name); }, maxSeconds);
    }
    eng::Button& button(const std::string& name) {
        eng::Node* n = node(name);
        EXPECT_NE(n, nullptr) << name;
        return *n->getComponent<eng::Button>();
    }
    // Presses a control as a tap does (between frames).
    void press(const std::string& name) { button(name).click(); }
    // Waits for the user's turn to bid and answers (0 = pass).
    void userBids(int amount) {
        ASSERT_TRUE(runUntilShown(scene::kBidDialog)) << "no bid dialog";
        press(amount == 0 ? std::string(scene::kBidPass)
                          : scene::kBidButtonPrefix + std::to_string(amount));
    }
    bool userTurn() {
        if (!table().hasPlayers() || table().mPlayerIndex != 0) return false;
        for (eng::Node* c : table().player(0).getCards())
            if (c->getComponent<DragDropItemEx>()->mIsActive) return true;
        return false;
    }
    eng::Node* userCard(const std::string& code) {
        for (eng::Node* c : table().player(0).getCards())
            if (c->name() == cardName(code)) return c;
        return nullptr;
    }
    // A spot of the card that no other card covers, in screen pixels.
    std::optional<eng::Vec2> touchPoint(eng::Node* card) {
        const eng::Rect box = card->getComponent<eng::Collider>()->worldBounds();
        for (float f : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
            const eng::Vec2 p{box.x + box.w * f, box.y + box.h * 0.5f};
            const eng::Collider* hit = world.hitTest(p);
            if (hit && &hit->node() == card) return world.worldToScreen(p);
        }
        return std::nullopt;
    }
    // Press, two movements and a release, one frame each; the card travels by worldDelta.
    void gesture(eng::Node* card, eng::Vec2 worldDelta, int touchId = 1) {
        const std::optional<eng::Vec2> p = touchPoint(card);
        ASSERT_TRUE(p.has_value()) << card->name() << " cannot be touched";
        const float pxPerUnit = float(world.screen().heightPx()) / world.viewHeight();
        const eng::Vec2 first{p->x, p->y - 2};
        const eng::Vec2 last{first.x + worldDelta.x * pxPerUnit,
                             first.y - worldDelta.y * pxPerUnit};
        world.input().queuePointer({touchId, eng::PointerPhase::Down, *p});
        eng::runFrames(world, clock, 1);
        world.input().queuePointer({touchId, eng::PointerPhase::Move, first});
        eng::runFrames(world, clock, 1);
        world.input().queuePointer({touchId, eng::PointerPhase::Move, last});
        eng::runFrames(world, clock, 1);
        world.input().queuePointer({touchId, eng::PointerPhase::Up, last});
        eng::runFrames(world, clock, 1);
    }
    // Drags the card out of the hand onto the table.
    void playUserCard(const std::string& code) {
        eng::Node* card = userCard(code);
        ASSERT_NE(card, nullptr) << code << " is not in the user's hand";
        gesture(card, {0, 0.2f - card->position().y});
    }
    // Lets the autopilot play the user's seat from now on (decides as a computer would).
    Autopilot& autopilot(double think = 0) {
        Autopilot::Options o;
        o.user = Autopilot::User::Computer;
        o.think = think;
        o.seed = 1;
        eng::Node& n = world.createNode("Autopilot");
        n.dontDestroyOnLoad();
        return n.addComponent<Autopilot>(o);
    }

    eng::FakeScreen screen;  // the window a test may set with world.setScreen(&screen)
    eng::World world;
    eng::VirtualClock clock{1.0 / 60.0, true};
    RecordingObserver events;
    std::optional<int> dealer;
    std::optional<std::array<std::vector<std::string>, 4>> hands;

  private:
    void arrangeDeck() {
        if (!hands) return;
        CardList& deck = DeckManager::Instance().CardDeck();
        CardList byPosition(deck.size(), nullptr);
        std::set<eng::Node*> used;
        auto take = [&](const std::string& code) -> eng::Node* {
            for (eng::Node* c : deck)
                if (c->name() == cardName(code)) return c;
            ADD_FAILURE() << "no card " << code;
            return nullptr;
        };
        auto place = [&](int seat, int j, eng::Node* c) {
            // Seat s is dealt positions 15-s, 11-s, 7-s, 3-s, then 31-s, 27-s, 23-s, 19-s.
            const int pos = j < 4 ? 15 - seat - 4 * j : 31 - seat - 4 * (j - 4);
            byPosition[std::size_t(pos)] = c;
            used.insert(c);
        };
        for (int seat = 0; seat < 4; ++seat)
            for (int j = 0; j < int((*hands)[seat].size()); ++j)
                place(seat, j, take((*hands)[seat][j]));
        auto next = deck.begin();
        for (auto& slot : byPosition) {
            if (slot) continue;
            while (used.count(*next)) ++next;
            slot = *next++;
        }
        deck = byPosition;
    }
    eng::EventToken mDeckToken = 0;
};
