// The card table in a real window: cards are drawn where the scene puts them at the auction,
// mid-trick and at the count-down, and a card dragged with SDL mouse events is played.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "TestDisplay.h"
#include "art/PngWriter.h"
#include "cards/Card.h"
#include "interaction/DragDropItemEx.h"
#include "interaction/GameSettings.h"
#include "interaction/KeyFocus.h"
#include "interaction/SceneNames.h"
#include "interaction/SettingsPanel.h"
#include "platform/Clock.h"
#include "platform/Widgets.h"
#include "platform/sdl/DesktopApp.h"
#include "table/Autopilot.h"
#include "table/GamePlayScript.h"
#include "table/GameScene.h"
#include "table/GameSceneNames.h"

namespace {

using eng::sdl::DesktopApp;

// Plays the real game scene in an SDL window on a virtual clock, and checks both the table's state
// and the pixels that were drawn. SetUp loads the scene with an autopilot in the user's seat, and
// runUntil then steps frames until the table is in the state a test wants. snapshot copies the
// window into px, w and h, and the colour helpers measure boxes in that copy, so a fresh picture
// must be read before each measurement. Tests that play by hand first remove the autopilot, then
// put events in SDL's queue, which the next frames pick up.
class GameWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        app = openTestWindow();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // app without checking it.
        ASSERT_TRUE(app);
        // Seeded before the scene loads, so that whatever the scene draws from this generator
        // while loading is already repeatable.
        world().random().seed(29);
        registerGameScene(world());
        eng::Node& pilotNode = world().createNode("Autopilot");
        // The node is made before loadSceneNow, and without this it would go away with the scene
        // being replaced.
        pilotNode.dontDestroyOnLoad();
        Autopilot::Options pilot;
        pilot.user = Autopilot::User::Computer;
        pilot.seed = 7;
        autopilot = &pilotNode.addComponent<Autopilot>(pilot);
        world().loadSceneNow(SceneNames::GAME);
    }
    eng::World& world() { return app->world(); }
    GamePlayScript* table() { return world().findComponent<GamePlayScript>(); }
    // Cards on the move are tweened, so pixel checks wait for this; otherwise a card could be
    // caught between two places.
    bool settled() { return world().tweens().activeCount() == 0; }

    // Runs the table on a virtual clock until `done` holds (checked after every frame).
    bool runUntil(const std::function<bool()>& done, double maxSeconds = 400) {
        // The limit counts the virtual clock's time and not real time, so a slow machine does not
        // make a test time out.
        const double end = clock.now() + maxSeconds;
        while (clock.now() < end) {
            // Events are pumped before the frame, so input pushed by a test reaches the world in
            // the very next step. At least one frame runs even if `done` holds already, and a
            // `done` that stays false turns the call into a plain wait.
            app->pumpEvents();
            world().frame(clock.advance(world()));
            if (done()) return true;
        }
        return false;
    }

    void snapshot(const char* name) {
        // Draws the present state first, so the picture is not that of an earlier frame. The size
        // is checked because tests use fixed points such as (640, 360).
        app->redraw();
        ASSERT_TRUE(app->readPixels(px, w, h));
        ASSERT_EQ(w, 1280);
        ASSERT_EQ(h, 720);
        // Kept for a look when a check fails.
        const auto file =
            std::filesystem::temp_directory_path() / (std::string("twentynine-") + name + ".png");
        eng::art::writePng(file.string(), w, h, px.data());
    }

    // Share of pixels in a box around screen point c that look like the card's face paper
    // or the card back's red.
    struct Share {
        float paper = 0, back = 0, cloth = 0;  // paper counts the dimmed (grey) face too
        // The cloth limit rejects a box the card does not fill; the paper limit rejects one filled
        // with something else, such as a card back.
        bool face() const { return cloth < 0.15f && paper > 0.2f; }
    };
    Share around(eng::Vec2 c, int half) { return around(c, half, half); }
    // The box includes both ends, so a half size of 20 covers 41 x 41 pixels. Pixels off the
    // screen are left out of the total as well as the counts, so the shares refer to the visible
    // part.
    Share around(eng::Vec2 c, int hx, int hy) {
        int n = 0, paper = 0, back = 0, cloth = 0;
        for (int y = int(c.y) - hy; y <= int(c.y) + hy; ++y)
            for (int x = int(c.x) - hx; x <= int(c.x) + hx; ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
                ++n;
                const int r = p[0], g = p[1], b = p[2];
                // Grey alone is not enough: the brightness must also lie in the dimmed range.
                // (130, 128, 120) counts as paper, (60, 60, 60) does not.
                const bool grey = std::abs(r - g) < 14 && std::abs(g - b) < 18;
                paper += (r > 215 && g > 210 && b > 195) || (grey && r > 95 && r < 160);
                back += r > 90 && g < 60 && b < 75;
                cloth += g > r + 40 && g > b + 20;
            }
        // A box wholly off the screen would divide by zero. The zero shares returned instead fail
        // face(), since paper is not above 0.2.
        if (!n) return {};
        return {float(paper) / float(n), float(back) / float(n), float(cloth) / float(n)};
    }
    eng::Vec2 screenOf(eng::Node* card) {
        eng::Vec3 p = card->position();
        return world().worldToScreen({p.x, p.y});
    }
    // The card of a list drawn on top of the others.
    static eng::Node* topmost(const CardList& cards) {
        // Stays null for an empty list. Of cards with equal depth the first is kept.
        eng::Node* best = nullptr;
        for (eng::Node* c : cards)
            if (!best ||
                c->getComponent<eng::Sprite>()->depth > best->getComponent<eng::Sprite>()->depth)
                best = c;
        return best;
    }
    void expectHandsDrawn(const char* when) {
        GamePlayScript& t = *table();
        for (int seat = 0; seat < 4; ++seat) {
            // The topmost card is measured because no other card of the hand covers it. A seat
            // with no cards left is skipped.
            eng::Node* top = topmost(t.player(seat).getCards());
            if (!top) continue;
            Share s = around(screenOf(top), 40, 55);  // most of the card
            if (cardOf(top).IsFaceDown)
                EXPECT_GT(s.back, 0.4f)
                    << when << ": seat " << seat << "'s hand is not drawn at its place";
            else
                EXPECT_TRUE(s.face())
                    << when << ": seat " << seat << "'s hand is not drawn at its place (paper "
                    << s.paper << ", cloth " << s.cloth << ")";
        }
    }
    // Not one flat colour: a real picture.
    void expectNotBlank() {
        // The channel sum runs from 0 to 765. Of 921600 pixels more than 18432 must be bright and
        // fewer than 460800 nearly black.
        long bright = 0, dark = 0;
        for (std::size_t i = 0; i < px.size(); i += 4) {
            int v = px[i] + px[i + 1] + px[i + 2];
            bright += v > 600;
            dark += v < 30;
        }
        EXPECT_GT(bright, long(w) * h / 50);
        EXPECT_LT(dark, long(w) * h / 2);
    }

    // The first card the user may play once the autopilot has bid and chosen; the autopilot
    // then leaves the seat to the test.
    eng::Node* activeCard() {
        auto* t = table();
        // The auction is held with four cards each, so a hand of eight means the rest has been
        // dealt and the user has not yet played. Null means "not yet", which lets runUntil poll
        // this.
        if (!t || !t->hasPlayers() || t->player(0).getCards().size() < 8) return nullptr;
        for (eng::Node* c : t->player(0).getCards())
            if (c->getComponent<DragDropItemEx>()->mIsActive) return c;
        return nullptr;
    }
    void takeOverAtFirstPlay() {
        ASSERT_TRUE(runUntil([&] { return activeCard() && settled(); }));
        // Removed at once, with no frame in between, so the autopilot cannot play the card that
        // was just found. The autopilot pointer must not be used after this.
        autopilot->node().destroyImmediate();
        runUntil([] { return false; }, 0.1);
    }
    bool inTrick(eng::Node* card) {
        GamePlayScript& t = *table();
        // A played card may be found in either container, so both are searched.
        bool played =
            std::find(t.mTrickCards.begin(), t.mTrickCards.end(), card) != t.mTrickCards.end();
        for (const auto& pc : t.mPlayerToCardMap) played = played || pc.mCard == card;
        return played;
    }
    void push(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // The motion and button data share one union, so only the member that fits the type is
        // filled. The held-button mask marks the motion as a drag. Any other type is filled as a
        // left button event.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = int(x), e.motion.y = int(y), e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.x = int(x), e.button.y = int(y), e.button.button = SDL_BUTTON_LEFT;
        }
        SDL_PushEvent(&e);
        // About two frames at 60 a second, so the event has been handled when push returns.
        runUntil([] { return false; }, 1.0 / 30);
    }
    // Sends the key press alone, with no release. Only the key symbol is set; the scan code and
    // modifiers stay zero.
    void pushKey(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
        runUntil([] { return false; }, 1.0 / 30);
    }
    // Share of pixels in a box around c in the focus ring's light blue.
    float ringShare(eng::Vec2 c, int hx, int hy) {
        int n = 0, ring = 0;
        for (int y = int(c.y) - hy; y <= int(c.y) + hy; ++y)
            for (int x = int(c.x) - hx; x <= int(c.x) + hx; ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
                ++n;
                // For example (120, 210, 255) counts as ring, while white fails on its red
                // channel.
                ring += p[0] < 160 && p[1] > 190 && p[2] > 220;
            }
        return n ? float(ring) / float(n) : 0;
    }

    std::unique_ptr<DesktopApp> app;
    // Belongs to its node; takeOverAtFirstPlay destroys both.
    Autopilot* autopilot = nullptr;
    eng::VirtualClock clock{1.0 / 60.0, true};
    // Four bytes a pixel, row by row from the top, as of the last readPixels.
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
};

TEST_F(GameWindow, CardsAreDrawnWhereTheTablePutsThem) {
    // The auction: everyone holds four cards, the user's face up.
    ASSERT_TRUE(runUntil([&] {
        auto* t = table();
        return t && t->hasPlayers() && t->player(3).getCards().size() == 4 && settled();
    }));
    snapshot("auction");
    expectNotBlank();
    expectHandsDrawn("auction");

    // Mid-trick: two cards lie on the table.
    ASSERT_TRUE(runUntil([&] { return table()->mTrickCards.size() == 2 && settled(); }));
    snapshot("mid-trick");
    expectHandsDrawn("mid-trick");
    // The later card may cover part of the other, so the one on top is measured.
    eng::Node* onTable = topmost(table()->mTrickCards);
    EXPECT_TRUE(around(screenOf(onTable), 40, 50).face()) << "the played card is not on the table";

    // The count-down between hands shows the notification on its dark background.
    eng::Node* note = world().find(scene::kNote);
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(runUntil([&] {
        auto* label = note->getComponent<eng::Label>();
        // True when the text starts with these words, whatever follows them.
        return label && label->text().rfind("New game starts in", 0) == 0;
    }));
    snapshot("count-down");
    expectNotBlank();
    eng::Vec2 at = world().worldToScreen({note->position().x, note->position().y});
    int white = 0, darkPill = 0;
    for (int y = int(at.y) - 12; y <= int(at.y) + 12; ++y)
        for (int x = int(at.x) - 120; x <= int(at.x) + 120; ++x) {
            const std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
            white += p[0] > 220 && p[1] > 220 && p[2] > 220;
            darkPill += p[0] < 40 && p[1] < 50 && p[2] < 50;
        }
    // The box holds 241 x 25 = 6025 pixels, so the text needs about 2.5 percent of them and the
    // background about a quarter.
    EXPECT_GT(white, 150) << "no text at the notification";
    EXPECT_GT(darkPill, 1500) << "no background behind the notification";
}

TEST_F(GameWindow, MouseDragPlaysARealCardFromTheHand) {
    takeOverAtFirstPlay();
    eng::Node* card = activeCard();
    ASSERT_NE(card, nullptr);
    const std::size_t handBefore = table()->player(0).getCards().size();

    // Press near the card's left edge (the part no neighbour covers), drag it up, let go.
    eng::Vec2 c = screenOf(card);
    // 360 is the number of pixels to a world unit here. A card 0.5 units wide gives 90, so the
    // press lands 78 pixels left of its centre, 12 inside the edge.
    const float halfWidthPx = 0.5f * card->getComponent<eng::Collider>()->worldBounds().w * 360;
    eng::Vec2 press{c.x - halfWidthPx + 12, c.y};
    push(SDL_MOUSEBUTTONDOWN, press.x, press.y);
    EXPECT_EQ(card->getComponent<eng::Sprite>()->depth, 600) << "the pressed card is not lifted";
    // Ten steps of 28 pixels, 280 in all, so the card has to follow a moving pointer and not one
    // jump.
    for (int i = 1; i <= 10; ++i) push(SDL_MOUSEMOTION, press.x, press.y - 28.0f * float(i));
    app->redraw();
    ASSERT_TRUE(app->readPixels(px, w, h));
    // The card keeps its offset from the pointer: it was grabbed near its left edge, yet its
    // centre is expected 280 pixels above where it started.
    EXPECT_TRUE(around({c.x, c.y - 280}, 20).face())
        << "the dragged card is not drawn under the pointer";
    push(SDL_MOUSEBUTTONUP, press.x, press.y - 280);
    runUntil([] { return false; }, 0.25);  // the drop is handled; the trick is still open

    EXPECT_EQ(table()->player(0).getCards().size(), handBefore - 1);
    EXPECT_TRUE(inTrick(card)) << "the dropped card did not go to the trick";
}

TEST_F(GameWindow, ATapPlaysACardWhenTapToPlayIsChosen) {
    // Set before play begins, so the choice is in force when the card is tapped.
    settings::setTapToPlay(world().preferences(), true);
    takeOverAtFirstPlay();
    eng::Node* card = activeCard();
    ASSERT_NE(card, nullptr);
    const eng::Vec2 c = screenOf(card);
    const float halfWidthPx = 0.5f * card->getComponent<eng::Collider>()->worldBounds().w * 360;
    const eng::Vec2 tap{c.x - halfWidthPx + 12, c.y};
    // Press and release at the same point, with no motion between them, so this cannot pass as a
    // drag.
    push(SDL_MOUSEBUTTONDOWN, tap.x, tap.y);
    push(SDL_MOUSEBUTTONUP, tap.x, tap.y);
    runUntil([] { return false; }, 0.25);
    EXPECT_TRUE(inTrick(card)) << "the tapped card was not played";
}

TEST_F(GameWindow, KeysShowTheFocusRingAndEnterPlaysTheFocusedCard) {
    takeOverAtFirstPlay();
    eng::Node* first = activeCard();
    ASSERT_NE(first, nullptr);
    snapshot("before-keys");
    // The same box and colour test are used before and after the key, so the later result cannot
    // come from blue that was there all along.
    EXPECT_LT(ringShare(screenOf(first), 95, 120), 0.005f) << "a ring shows before any key";

    pushKey(SDLK_TAB);
    pushKey(SDLK_BACKSPACE);  // not a game key: nothing happens
    auto* focus = world().findComponent<KeyFocus>();
    ASSERT_NE(focus, nullptr);
    eng::Node* focused = focus->focused();
    ASSERT_NE(focused, nullptr);
    snapshot("focus-ring");
    EXPECT_GT(ringShare(screenOf(focused), 95, 120), 0.02f) << "no focus ring is drawn";

    // Back to the cards and play the focused one with Enter.
    while (focus->focused() && !focus->focused()->getComponent<Card>()) pushKey(SDLK_TAB);
    eng::Node* card = focus->focused();
    ASSERT_NE(card, nullptr);
    pushKey(SDLK_RETURN);
    runUntil([] { return false; }, 0.25);
    EXPECT_TRUE(inTrick(card)) << "Enter did not play the focused card";
}

TEST_F(GameWindow, TheSettingsPanelOpensFromTheTable) {
    ASSERT_TRUE(runUntil([&] { return table() && table()->hasPlayers() && settled(); }));
    eng::Node* gear = world().find(scene::kSettingsButton);
    ASSERT_NE(gear, nullptr);
    const eng::Vec2 at = world().worldToScreen({gear->position().x, gear->position().y});
    push(SDL_MOUSEBUTTONDOWN, at.x, at.y);
    push(SDL_MOUSEBUTTONUP, at.x, at.y);
    auto* panel = world().findComponent<SettingsPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isShowing());
    snapshot("settings");
    // The table cloth would fill much of this box in the middle of the window, so its near absence
    // shows that the panel covers it.
    EXPECT_LT(around({640, 360}, 300, 200).cloth, 0.05f) << "the settings panel is not drawn";
    pushKey(SDLK_ESCAPE);
    EXPECT_FALSE(panel->isShowing()) << "Escape does not close the settings";
}

}  // namespace
