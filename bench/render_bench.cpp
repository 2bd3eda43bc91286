// The table's frames on SDL's software renderer, into a memory surface (no window server) of
// 1280x720, 1920x1080 and 3840x2160: a still frame, a frame with one card moving, frames of
// the deal, and the same frame drawn whole. Beside them the floor at the same sizes: what a
// bare SDL2 card game draws in a frame (the cloth, 32 card-sized quads from one texture and a
// line of text), measured in the same run.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "art/Art.h"
#include "art/TurnedPixels.h"
#include "interaction/SceneNames.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/NodeRenderer.h"
#include "table/Autopilot.h"
#include "table/GamePlayScript.h"
#include "table/GameScene.h"

namespace {

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

// Every benchmark runs at each of these window sizes (its two arguments).
void windowSizes(benchmark::internal::Benchmark* b) {
    b->Args({1280, 720})->Args({1920, 1080})->Args({3840, 2160})->ArgNames({"w", "h"});
}

// A memory surface w x h with SDL's software renderer drawing into it.
struct Output {
    Output(int width, int height) : w(width), h(height) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Output() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    int w, h;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// A table played by the autopilot on a virtual clock, with its renderer.
struct Table {
    explicit Table(const benchmark::State& state) : out(int(state.range(0)), int(state.range(1))) {
        eng::Log::setQuiet(true);
        world.random().seed(5);
        registerGameScene(world);
        eng::Node& pilotNode = world.createNode("Autopilot");
        pilotNode.dontDestroyOnLoad();
        Autopilot::Options pilot;
        pilot.user = Autopilot::User::Computer;
        pilot.seed = 5;
        pilotNode.addComponent<Autopilot>(pilot);
        world.loadSceneNow(SceneNames::GAME);
        fonts = std::make_unique<eng::sdl::Fonts>();
        nodes = std::make_unique<eng::sdl::NodeRenderer>(out.renderer, *fonts);
        nodes->drawInto(out.surface);  // as the game draws into its window's pixels
    }
    void step() { world.frame(clock.advance(world)); }
    // Runs frames (drawn, so that every picture is painted) until `done` holds.
    template <class Done>
    void runUntil(Done done) {
        for (int i = 0; i < 60 * 120 && !done(); ++i) {
            step();
            drawChanges();
        }
    }
    // The pixels redrawn.
    long drawChanges() {
        long area = 0;
        for (const SDL_Rect& r : nodes->drawChanges(world, 0, 0, out.w, out.h))
            area += long(r.w) * r.h;
        SDL_RenderFlush(out.renderer);
        return area;
    }
    void drawWhole() {
        nodes->draw(world, 0, 0, out.w, out.h);
        SDL_RenderFlush(out.renderer);
    }
    GamePlayScript* table() { return world.findComponent<GamePlayScript>(); }

    eng::World world;
    eng::VirtualClock clock{1.0 / 60.0};
    Output out;
    std::unique_ptr<eng::sdl::Fonts> fonts;
    std::unique_ptr<eng::sdl::NodeRenderer> nodes;
};

// The table in the middle of play: every hand dealt, nothing moving. Made for each benchmark
// and gone after it: the table's class-wide events must not reach another benchmark's world.
std::unique_ptr<Table> tableInPlay(const benchmark::State& state) {
    auto t = std::make_unique<Table>(state);
    t->runUntil([&] {
        GamePlayScript* g = t->table();
        return g && g->hasPlayers() && g->player(0).getCards().size() == 8 &&
               g->player(3).getCards().size() == 8 && t->world.tweens().activeCount() == 0;
    });
    while (t->nodes->wantsRepaint()) t->drawChanges();
    return t;
}

void BM_FloorFrame(benchmark::State& state) {
    Output out(int(state.range(0)), int(state.range(1)));
    const int kW = out.w, kH = out.h;
    TTF_Init();
    // One opaque cloth, an atlas of card faces with rounded (blended) corners, one text line.
    SDL_Texture* cloth =
        SDL_CreateTexture(out.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, kW, kH);
    std::vector<Uint32> felt(std::size_t(kW) * kH, 0xff0c3c24u);
    SDL_UpdateTexture(cloth, nullptr, felt.data(), kW * 4);
    constexpr int cw = 84, ch = 118;
    SDL_Texture* card =
        SDL_CreateTexture(out.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, cw, ch);
    std::vector<Uint32> face(std::size_t(cw) * ch, 0xfff8f4ecu);
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
            if ((x < 4 || x >= cw - 4) && (y < 4 || y >= ch - 4)) face[y * cw + x] = 0x80f8f4ecu;
    SDL_UpdateTexture(card, nullptr, face.data(), cw * 4);
    SDL_SetTextureBlendMode(card, SDL_BLENDMODE_BLEND);
    eng::sdl::Fonts fonts;
    SDL_Texture* text = nullptr;
    if (TTF_Font* font = fonts.get(eng::art::Face::Sans, 24)) {
        SDL_Surface* s =
            TTF_RenderUTF8_Blended(font, "Zarazo bids 17", SDL_Color{255, 255, 255, 255});
        text = SDL_CreateTextureFromSurface(out.renderer, s);
        SDL_FreeSurface(s);
    }
    int frame = 0;
    for (auto _ : state) {
        SDL_RenderCopy(out.renderer, cloth, nullptr, nullptr);
        for (int i = 0; i < 32; ++i) {
            const SDL_Rect dst{40 + (i % 8) * 140 + (frame % 40), 60 + (i / 8) * 150, cw, ch};
            SDL_RenderCopy(out.renderer, card, nullptr, &dst);
        }
        if (text) {
            const SDL_Rect dst{560, 660, 0, 0};
            SDL_Rect d = dst;
            SDL_QueryTexture(text, nullptr, nullptr, &d.w, &d.h);
            SDL_RenderCopy(out.renderer, text, nullptr, &d);
        }
        SDL_RenderFlush(out.renderer);
        ++frame;
    }
    if (text) SDL_DestroyTexture(text);
    SDL_DestroyTexture(card);
    SDL_DestroyTexture(cloth);
}
BENCHMARK(BM_FloorFrame)->Apply(windowSizes)->Unit(benchmark::kMillisecond);

void BM_TableStillFrame(benchmark::State& state) {
    const auto t = tableInPlay(state);
    t->drawChanges();
    for (auto _ : state) t->drawChanges();
}
BENCHMARK(BM_TableStillFrame)->Apply(windowSizes)->Unit(benchmark::kMillisecond);

void BM_TableOneCardMoving(benchmark::State& state) {
    const auto t = tableInPlay(state);
    eng::Node* card = t->table()->player(2).getCards().back();
    const eng::Vec3 home = card->position();
    int frame = 0;
    for (auto _ : state) {
        // A card crossing the table, a little further every frame.
        card->setPosition(
            {home.x + 0.02f * float(frame % 30), home.y - 0.02f * float(frame % 30), 0});
        t->drawChanges();
        ++frame;
    }
}
BENCHMARK(BM_TableOneCardMoving)->Apply(windowSizes)->Unit(benchmark::kMillisecond);

// A still table where only the notification changes: each frame a text not shown before.
void BM_TableNotificationFrame(benchmark::State& state) {
    const auto t = tableInPlay(state);
    int n = 0;
    long area = 0;
    for (auto _ : state) {
        t->table()->showNotification("Rovuzu Bid : " + std::to_string(16 + n % 13) + " (" +
                                     std::to_string(n) + ")");
        area += t->drawChanges();
        ++n;
    }
    state.counters["px_redrawn"] =
        benchmark::Counter(double(area), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TableNotificationFrame)->Apply(windowSizes)->Unit(benchmark::kMillisecond);

void BM_TableWholeFrame(benchmark::State& state) {
    const auto t = tableInPlay(state);
    for (auto _ : state) t->drawWhole();
}
BENCHMARK(BM_TableWholeFrame)->Apply(windowSizes)->Unit(benchmark::kMillisecond);

// The first 2 s of a hand: the deal. Each iteration is one game frame and its drawing.
void BM_TableDealFrames(benchmark::State& state) {
    std::unique_ptr<Table> t;
    int frames = 0;
    for (auto _ : state) {
        if (!t || frames >= 120) {
            state.PauseTiming();
            t = std::make_unique<Table>(state);
            t->step();
            t->drawChanges();
            while (t->nodes->wantsRepaint()) t->drawChanges();
            frames = 0;
            state.ResumeTiming();
        }
        t->step();
        t->drawChanges();
        ++frames;
    }
}
BENCHMARK(BM_TableDealFrames)->Apply(windowSizes)->Unit(benchmark::kMillisecond);

// The first 60 s of a match: the deal, the bidding and the tricks, each card flying in turned
// and lying at an angle of its own. Each iteration is one game frame and its drawing, the same
// 3600 frames in every run; the counters give the spread of single frames' CPU time (the
// machine's other load left out), of all of them and of those drawn while cards move (as the
// game's --frame-stats tells them apart). Between frames the picture worker finishes what it was
// asked for, as it does in the time a game drawn at 60 Hz leaves (here the frames follow one
// another at once, and a worker of low priority on the same core would never paint).
void BM_TableHandFrames(benchmark::State& state) {
    Table t(state);
    std::vector<double> all, moving;
    double laid = 0, laidBytes = 0, area = 0;
    for (auto _ : state) {
        const bool cardsMove = t.world.tweens().activeCount() > 0;
        const double start = threadCpuMs();
        t.step();
        area += double(t.drawChanges());
        const double ms = threadCpuMs() - start;
        all.push_back(ms);
        if (cardsMove) moving.push_back(ms);
        t.nodes->cache().waitForPainting();
        laid += double(t.nodes->laidPictures());
        laidBytes += double(t.nodes->laidBytes());
    }
    state.counters["px_redrawn"] = benchmark::Counter(area, benchmark::Counter::kAvgIterations);
    // Cards drawn from their parts laid into one picture, and those pictures' bytes, a frame.
    state.counters["laid"] = benchmark::Counter(laid, benchmark::Counter::kAvgIterations);
    state.counters["laid_kib"] =
        benchmark::Counter(laidBytes / 1024, benchmark::Counter::kAvgIterations);
    const auto spread = [&](std::vector<double>& ms, const std::string& prefix) {
        if (ms.empty()) return;
        std::sort(ms.begin(), ms.end());
        state.counters[prefix + "median_ms"] = ms[ms.size() / 2];
        state.counters[prefix + "p95_ms"] = ms[ms.size() * 95 / 100];
        state.counters[prefix + "longest_ms"] = ms.back();
    };
    spread(all, "");
    spread(moving, "moving_");
}
BENCHMARK(BM_TableHandFrames)
    ->Apply(windowSizes)
    ->Iterations(60 * 60)
    ->Unit(benchmark::kMillisecond);

// The felt of a whole window, painted straight to words (once a run and size).
void BM_ClothPaint(benchmark::State& state) {
    const int kW = int(state.range(0)), kH = int(state.range(1));
    std::vector<std::uint32_t> words(std::size_t(kW) * kH);
    for (auto _ : state) {
        eng::art::paintClothArgb(words.data(), kW, kH, float(kW), float(kH), 0, 0);
        benchmark::DoNotOptimize(words.data());
    }
}
BENCHMARK(BM_ClothPaint)->Apply(windowSizes)->Unit(benchmark::kMillisecond);

// A card face as large as the table shows one, turned 20 degrees and laid straight into a
// window's pixels (as a trick's cards are, wherever a frame redraws them).
void BM_TurnedCardDraw(benchmark::State& state) {
    const int kW = int(state.range(0)), kH = int(state.range(1));
    const int cardH = kH * 519 / 2160, cardW = cardH * 370 / 519;
    eng::sdl::Fonts fonts;
    eng::art::ArtPainter painter(fonts);
    eng::art::Canvas face(cardW, cardH);
    painter.paint("front_02_1", face);
    const std::vector<std::uint32_t> upright = face.toArgb32();
    std::vector<std::uint32_t> window(std::size_t(kW) * kH, 0xff0c3c24u);
    int turnedW = 0, turnedH = 0;
    eng::art::turnedSize(cardW, cardH, 20, turnedW, turnedH);
    for (auto _ : state) {
        eng::art::drawTurned(upright.data(), cardW, cardH, cardW, cardH, 20, 0xFFFFFFFFu,
                             window.data(), kW, 10, 10, {0, 0, kW, kH});
        benchmark::DoNotOptimize(window.data());
    }
    // Pixels of the turned card's bounding box laid per second.
    state.counters["pixels"] = benchmark::Counter(double(turnedW) * turnedH,
                                                  benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TurnedCardDraw)->Apply(windowSizes)->Unit(benchmark::kMillisecond);

}  // namespace
