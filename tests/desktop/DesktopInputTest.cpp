// Mouse, touch and keys pushed as SDL events reach the world as one pointer stream.
#include <SDL.h>
#include <gtest/gtest.h>

#include "TestDisplay.h"
#include "platform/Collider.h"
#include "platform/Widgets.h"
#include "platform/sdl/DesktopApp.h"

namespace {

using eng::sdl::DesktopApp;

struct Recorder : eng::Component, eng::PointerHandler {
    std::vector<std::string> calls;
    eng::Vec2 moved{};
    std::vector<int> touchIds;
    void onPointerPress(bool down) override {
        calls.push_back(down ? "press" : "release");
        if (down) pressedAt = world().time();
        touchIds.push_back(world().input().currentTouchId());
    }
    void onPointerDrag(eng::Vec2 d) override {
        calls.push_back("drag");
        moved = moved + d;
    }
    void onPointerClick() override { calls.push_back("click"); }
    void update() override {
        backs += world().input().backKeyDown();
        lDown += world().input().keyDown(eng::Key::L);
        lUp += world().input().keyUp(eng::Key::L);
    }
    int backs = 0, lDown = 0, lUp = 0;
    double pressedAt = -1;
};

class DesktopInput : public ::testing::Test {
  protected:
    void SetUp() override {
        app = openTestWindow();
        ASSERT_TRUE(app);
        eng::Node& n = app->world().createNode("target");
        n.addComponent<eng::Collider>().size = {0.5f, 0.5f};  // 180 x 180 px around the centre
        rec = &n.addComponent<Recorder>();
        step();
    }
    void step() {
        app->pumpEvents();
        t += 1.0 / 60;
        app->frameAndDraw(t);
    }
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        SDL_PushEvent(&e);
    }
    void finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 77;
        e.tfinger.x = x / 1280.0f, e.tfinger.y = y / 720.0f;
        SDL_PushEvent(&e);
    }
    std::unique_ptr<DesktopApp> app;
    Recorder* rec = nullptr;
    double t = 0;
};

TEST_F(DesktopInput, MouseDragIsPressMovesAndReleaseOnTheNodePressed) {
    mouse(SDL_MOUSEBUTTONDOWN, 640, 360);
    step();
    mouse(SDL_MOUSEMOTION, 650, 350);
    mouse(SDL_MOUSEMOTION, 700, 300);
    step();
    mouse(SDL_MOUSEBUTTONUP, 900, 100);  // released far away: still ours
    step();
    ASSERT_GE(rec->calls.size(), 4u);
    EXPECT_EQ(rec->calls.front(), "press");
    EXPECT_EQ(rec->calls[1], "drag");
    EXPECT_NE(std::find(rec->calls.begin(), rec->calls.end(), "release"), rec->calls.end());
    EXPECT_EQ(std::count(rec->calls.begin(), rec->calls.end(), "click"), 0);
    EXPECT_FLOAT_EQ(rec->moved.x, 60);  // y points up in drag deltas
    EXPECT_FLOAT_EQ(rec->moved.y, 60);
    EXPECT_EQ(rec->touchIds.front(), 0);  // the mouse is touch 0
}

TEST_F(DesktopInput, HoveringWithoutAButtonSendsNothing) {
    mouse(SDL_MOUSEMOTION, 640, 360);
    step();
    EXPECT_TRUE(rec->calls.empty());
}

TEST_F(DesktopInput, TapIsAClickAndAMissHitsNothing) {
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    mouse(SDL_MOUSEBUTTONUP, 10, 10);
    step();
    EXPECT_TRUE(rec->calls.empty());
    mouse(SDL_MOUSEBUTTONDOWN, 640, 360);
    mouse(SDL_MOUSEBUTTONUP, 641, 361);
    step();
    EXPECT_EQ(std::count(rec->calls.begin(), rec->calls.end(), "click"), 1);
}

TEST_F(DesktopInput, FingersHaveTheirOwnTouchIds) {
    finger(SDL_FINGERDOWN, 640, 360);
    step();
    finger(SDL_FINGERMOTION, 600, 360);
    finger(SDL_FINGERUP, 600, 360);
    step();
    ASSERT_EQ(rec->touchIds.size(), 2u);
    EXPECT_GE(rec->touchIds[0], 1);
    EXPECT_EQ(rec->touchIds[0], rec->touchIds[1]);
    EXPECT_FLOAT_EQ(rec->moved.x, -40);
}

// A game key held down is seen going down once and coming up once, each in one frame.
TEST_F(DesktopInput, AKeyLetGoIsSeenOnceAfterItsPress) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_l;
    SDL_PushEvent(&e);
    step();
    e.key.repeat = 1;  // held: the key repeats
    SDL_PushEvent(&e);
    step();
    EXPECT_EQ(rec->lDown, 1);
    EXPECT_EQ(rec->lUp, 0);
    e.type = SDL_KEYUP;
    e.key.repeat = 0;
    SDL_PushEvent(&e);
    step();
    step();
    EXPECT_EQ(rec->lDown, 1);
    EXPECT_EQ(rec->lUp, 1);
}

TEST_F(DesktopInput, EscapeIsTheBackKey) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    step();
    EXPECT_EQ(rec->backs, 1);
    step();
    EXPECT_EQ(rec->backs, 1);  // down in one frame only
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
    step();
    EXPECT_EQ(rec->backs, 2);
}

// The loop slept while the player thought, or drew one frame for many at a high speed; either
// way the press is taken at the time it came, so that what answers it is seen from its start.
TEST_F(DesktopInput, APressIsTakenWhenItComesNotInAFrameOfThePast) {
    for (const bool moving : {false, true}) {
        SCOPED_TRACE(moving ? "while something moves" : "after an idle spell");
        eng::Node& mover = app->world().createNode("mover");
        if (moving) app->world().tweenPosition(mover, {1, 1, 0}, 60);
        t += 8;
        mouse(SDL_MOUSEBUTTONDOWN, 640, 360);
        mouse(SDL_MOUSEBUTTONUP, 640, 360);
        app->pumpEvents();
        app->catchUp(t);
        app->frameAndDraw(t);
        EXPECT_DOUBLE_EQ(rec->pressedAt, t);
    }
    // Without input a moving world still runs the frames it missed, one by one.
    t += 1;
    app->catchUp(t);
    EXPECT_GT(app->world().frameTime(), t - 2.0 / 60);
}

TEST_F(DesktopInput, ScreenSeamReportsTheWindow) {
    const eng::Screen& s = app->world().screen();
    EXPECT_EQ(s.widthPx(), 1280);
    EXPECT_EQ(s.heightPx(), 720);
    EXPECT_GT(s.dpi(), 0);
    EXPECT_EQ(s.safeAreaPx(), (eng::Rect{0, 0, 1280, 720}));
}

}  // namespace
