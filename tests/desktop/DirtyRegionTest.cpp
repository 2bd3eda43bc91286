// Frames drawn only where they changed: over a played-out stretch of the table (the deal,
// the user's drags, tricks collected, the help screen and the quit dialog opening and closing,
// the window changing shape) every such frame has exactly the pixels of the same frame drawn
// whole; a table where nothing moves draws nothing at all; and a call put in, taken out or
// moved among the others is redrawn alone.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "SurfaceRenderer.h"
#include "interaction/HelpScreen.h"
#include "interaction/QuitDialog.h"
#include "interaction/SceneNames.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/sdl/DrawList.h"
#include "table/Autopilot.h"
#include "table/BidDialog.h"
#include "table/GamePlayScript.h"
#include "table/GameScene.h"
#include "table/GameSceneNames.h"

namespace {

constexpr int kW = 640, kH = 360;

class DirtyRegions : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Log::setQuiet(true);
        world.random().seed(11);
        registerGameScene(world);
    }
    void TearDown() override { eng::Log::setQuiet(false); }

    void addAutopilot() {
        eng::Node& pilotNode = world.createNode("Autopilot");
        pilotNode.dontDestroyOnLoad();
        Autopilot::Options pilot;
        pilot.user = Autopilot::User::Computer;
        pilot.seed = 3;
        pilot.think = 0.2;
        pilotNode.addComponent<Autopilot>(pilot);
    }
    GamePlayScript* table() { return world.findComponent<GamePlayScript>(); }

    // Index of the first pixel that differs, or -1.
    static long firstDifference(const SurfaceRenderer& a, const SurfaceRenderer& b) {
        for (int y = 0; y < kH; ++y) {
            auto* ra = static_cast<const Uint8*>(a.surface->pixels) + y * a.surface->pitch;
            auto* rb = static_cast<const Uint8*>(b.surface->pixels) + y * b.surface->pitch;
            if (std::memcmp(ra, rb, std::size_t(kW) * 4) == 0) continue;
            for (int x = 0; x < kW; ++x)
                if (std::memcmp(ra + x * 4, rb + x * 4, 4) != 0) return long(y) * kW + x;
        }
        return -1;
    }

    eng::World world;
    eng::VirtualClock clock{1.0 / 30.0};
};

TEST_F(DirtyRegions, EveryFrameDrawnWhereItChangedEqualsTheWholeFrame) {
    addAutopilot();
    world.loadSceneNow(SceneNames::GAME);
    SurfaceRenderer changes(kW, kH), whole(kW, kH);
    struct View {
        int x, y, w, h;
    } view{0, 0, kW, kH};
    bool helpShown = false, quitShown = false, reshaped = false, dragged = false;
    int compared = 0, partial = 0;
    std::size_t tricksSeen = 0;
    for (int frame = 0; frame < 30 * 75; ++frame) {
        world.frame(clock.advance(world));
        GamePlayScript* t = table();
        ASSERT_NE(t, nullptr);
        const double now = world.time();
        // The scripted events, at fixed game times.
        if (!helpShown && now > 20) {
            helpShown = true;
            if (auto* b = world.find(scene::kHelpButton)) b->getComponent<eng::Button>()->click();
        }
        if (helpShown && t->mHelpDlg && t->mHelpDlg->isShowing() && now > 22)
            if (auto* b = world.find(scene::kHelpClose)) b->getComponent<eng::Button>()->click();
        if (!quitShown && now > 30) {
            quitShown = true;
            world.input().queueBack();
        }
        if (quitShown && t->mQuitDialog && t->mQuitDialog->isShowing() && now > 32)
            if (auto* b = world.find(scene::kQuitNo)) b->getComponent<eng::Button>()->click();
        if (!reshaped && now > 40) {
            reshaped = true;  // the window made narrower: the table is letterboxed
            view = {80, 0, 480, kH};
        }
        if (t->hasPlayers()) {
            for (eng::Node* card : t->player(0).getCards())
                if (card->parent() == world.dragLayer()) dragged = true;
            std::size_t won = 0;
            for (int seat = 0; seat < 4; ++seat) won += t->player(seat).trickCards().size();
            tricksSeen = std::max(tricksSeen, won / 4);
        }

        const std::vector<SDL_Rect> rects =
            changes.nodes->drawChanges(world, view.x, view.y, view.w, view.h);
        whole.nodes->draw(world, view.x, view.y, view.w, view.h);
        SDL_RenderFlush(changes.renderer);
        SDL_RenderFlush(whole.renderer);
        ++compared;
        if (!rects.empty() && rects.front().w * rects.front().h < kW * kH) ++partial;
        const long at = firstDifference(changes, whole);
        ASSERT_EQ(at, -1) << "frame " << frame << " at " << now << " s differs at x " << at % kW
                          << ", y " << at / kW;
    }
    EXPECT_TRUE(dragged) << "the user's cards were never dragged";
    EXPECT_GT(tricksSeen, 2u) << "too short a stretch: no tricks collected";
    EXPECT_GT(compared, 1000);
    EXPECT_GT(partial, compared / 4) << "most frames should be drawn in part";
}

TEST_F(DirtyRegions, AStillTableDrawsNoFrame) {
    // No autopilot: the table waits for the user's bid, with delayed calls still pending.
    world.loadSceneNow(SceneNames::GAME);
    SurfaceRenderer r(kW, kH);
    auto waitingForTheUser = [&] {
        GamePlayScript* t = table();
        return t && t->mBidDialog && t->mBidDialog->isShowing() &&
               world.tweens().activeCount() == 0;
    };
    for (int frame = 0; frame < 30 * 60 && !waitingForTheUser(); ++frame) {
        world.frame(clock.advance(world));
        r.nodes->drawChanges(world, 0, 0, kW, kH);
    }
    ASSERT_TRUE(waitingForTheUser());
    world.frame(clock.advance(world));
    r.nodes->drawChanges(world, 0, 0, kW, kH);  // what settled in that frame
    for (int frame = 0; frame < 90; ++frame) {
        world.frame(clock.advance(world));
        EXPECT_TRUE(r.nodes->drawChanges(world, 0, 0, kW, kH).empty())
            << "frame " << frame << " of a still table drew something";
    }
    // A change of what is shown is drawn again, and only around it.
    table()->showNotification("Your turn");
    world.frame(clock.advance(world));
    const std::vector<SDL_Rect> rects = r.nodes->drawChanges(world, 0, 0, kW, kH);
    ASSERT_FALSE(rects.empty());
    long area = 0;
    for (const SDL_Rect& rect : rects) area += long(rect.w) * rect.h;
    EXPECT_LT(area, kW * kH / 4);
}

// Lists of plain copies of one texture, made straight, to see which rectangles a change gives.
class DrawListChanges : public ::testing::Test {
  protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    100, 100);
    }
    void TearDown() override {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // One copy per rectangle, in order, of the texture's top left part.
    eng::sdl::DrawList list(const std::vector<SDL_Rect>& copies) const {
        eng::sdl::DrawList l;
        for (const SDL_Rect& r : copies) {
            const SDL_Rect src{0, 0, r.w, r.h};
            l.copy(texture, &src, r, SDL_Color{255, 255, 255, 255}, SDL_BLENDMODE_BLEND);
        }
        return l;
    }
    static bool same(const SDL_Rect& a, const SDL_Rect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
};

TEST_F(DrawListChanges, ACallPutInOrTakenOutRedrawsOnlyAroundIt) {
    const SDL_Rect a{10, 10, 40, 50}, b{100, 10, 40, 50}, c{200, 10, 40, 50}, d{300, 10, 40, 50};
    const SDL_Rect added{150, 200, 30, 30};
    struct Case {
        const char* what;
        std::vector<SDL_Rect> before, after;
        std::vector<SDL_Rect> expected;
    };
    for (const Case& k : {
             Case{"one put in the middle", {a, b, c, d}, {a, b, added, c, d}, {added}},
             Case{"one taken out of the middle", {a, b, added, c, d}, {a, b, c, d}, {added}},
             Case{"one put first", {a, b, c, d}, {added, a, b, c, d}, {added}},
             Case{"one moved among the others", {a, b, c, d}, {a, c, b, d}, {b}},
             Case{"nothing changed", {a, b, c, d}, {a, b, c, d}, {}},
         }) {
        const std::vector<SDL_Rect> rects = list(k.after).changedSince(list(k.before), kW, kH);
        ASSERT_EQ(rects.size(), k.expected.size()) << k.what;
        for (std::size_t i = 0; i < rects.size(); ++i)
            EXPECT_TRUE(same(rects[i], k.expected[i]))
                << k.what << ": " << rects[i].x << "," << rects[i].y << " " << rects[i].w << "x"
                << rects[i].h;
    }
}

TEST_F(DrawListChanges, ThePartsOfOnePictureAreRedrawnAsOneRectangle) {
    // A card as drawn: its rounded top and bottom rows, its soft sides and its inside.
    const std::vector<SDL_Rect> card{
        {50, 50, 60, 4}, {50, 54, 1, 80}, {51, 54, 58, 80}, {109, 54, 1, 80}, {50, 134, 60, 4}};
    const std::vector<SDL_Rect> rects = list(card).changedSince(list({}), kW, kH);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_TRUE(same(rects[0], SDL_Rect{50, 50, 60, 88}));
}

}  // namespace
