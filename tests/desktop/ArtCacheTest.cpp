// Pictures the cache paints in pieces (the cloth in bands, pixels packed straight to words) come
// out as the whole picture painted at once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "art/Art.h"
#include "art/Canvas.h"
#include "platform/sdl/ArtCache.h"

namespace {

using eng::art::Canvas;
using eng::sdl::ArtCache;

// A software renderer on a memory surface with an art cache on it.
struct CacheOnSurface {
    CacheOnSurface(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          cache(std::make_unique<ArtCache>(renderer, fonts)) {}
    ~CacheOnSurface() {
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // The texture copied unblended over the whole surface, as 0x00RRGGBB words.
    std::vector<std::uint32_t> readBack(SDL_Texture* texture) {
        SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        std::vector<std::uint32_t> out;
        for (int y = 0; y < surface->h; ++y) {
            auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) out.push_back(row[x] & 0xFFFFFFu);
        }
        return out;
    }
    eng::sdl::Fonts fonts;
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<ArtCache> cache;
};

std::vector<std::uint32_t> opaqueRgb(std::vector<std::uint32_t> argb) {
    for (auto& p : argb) p &= 0xFFFFFFu;
    return argb;
}

int largestChannelGap(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    EXPECT_EQ(a.size(), b.size());
    int worst = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int shift : {0, 8, 16})
            worst =
                std::max(worst, std::abs(int((a[i] >> shift) & 255) - int((b[i] >> shift) & 255)));
    return worst;
}

TEST(ArtCache, ClothWindowPaintedInBandsMatchesTheWholeWindow) {
    // Taller than several bands, with a last band that is only partly used.
    const int w = 150, h = 107;
    CacheOnSurface s(w, h);
    auto tex = s.cache->clothWindow(400, 300, 50, 60, w, h);
    ASSERT_NE(tex.texture, nullptr);
    EXPECT_EQ(tex.w, w);
    EXPECT_EQ(tex.h, h);
    Canvas whole(w, h);
    eng::art::paintCloth(whole, 400, 300, 50, 60);
    EXPECT_LE(largestChannelGap(s.readBack(tex.texture), opaqueRgb(whole.toArgb32())), 1);
}

TEST(ArtCache, WholeClothMatchesThePainter) {
    const int w = 90, h = 140;
    CacheOnSurface s(w, h);
    auto tex = s.cache->art("cloth", w, h);
    ASSERT_NE(tex.texture, nullptr);
    Canvas whole(w, h);
    eng::art::ArtPainter painter(s.fonts);
    ASSERT_TRUE(painter.paint("cloth", whole));
    EXPECT_LE(largestChannelGap(s.readBack(tex.texture), opaqueRgb(whole.toArgb32())), 1);
}

TEST(ArtCache, OnlyTheFeltOnScreenIsKept) {
    // A window of felt is the largest picture there is: one that is no longer drawn goes as
    // soon as another one is made (the window resized, the trick slots laid on it).
    CacheOnSurface s(200, 120);
    const auto frameWith = [&](auto draw) {
        s.cache->beginFrame();
        ASSERT_NE(draw().texture, nullptr);
        s.cache->endFrame();
    };
    frameWith([&] { return s.cache->clothWindow(400, 300, 0, 0, 200, 120); });
    EXPECT_EQ(s.cache->bytes(), std::size_t(200) * 120 * 4);
    frameWith([&] { return s.cache->clothWindow(400, 300, 0, 0, 160, 100); });
    EXPECT_EQ(s.cache->bytes(), std::size_t(160) * 100 * 4);
    eng::sdl::DrawList slots;
    slots.fill(SDL_FRect{10, 10, 30, 40}, 255, 255, 255, 60, SDL_BLENDMODE_BLEND);
    frameWith([&] { return s.cache->clothWindowUnder(400, 300, 0, 0, 160, 100, slots); });
    EXPECT_EQ(s.cache->bytes(), std::size_t(160) * 100 * 4);
    // Both in one frame (letterbox bars beside the view): both stay.
    s.cache->beginFrame();
    EXPECT_NE(s.cache->art("cloth", 90, 60).texture, nullptr);
    EXPECT_NE(s.cache->clothWindow(400, 300, 0, 0, 150, 90).texture, nullptr);
    s.cache->endFrame();
    EXPECT_EQ(s.cache->bytes(), std::size_t(90) * 60 * 4 + std::size_t(150) * 90 * 4);
}

TEST(ArtCache, TheFeltDoesNotCountAgainstThePicturesKept) {
    // A full-HD window of felt is more than the cache keeps of other pictures: counted with
    // them, a card put away for a moment would be painted again when it comes back.
    CacheOnSurface s(64, 64);
    s.cache->setPaintBudgetMs(1e9);
    s.cache->beginFrame();
    ASSERT_NE(s.cache->clothWindow(2560, 1600, 320, 260, 1920, 1080).texture, nullptr);
    const auto card = s.cache->art("front_02_1", 123, 173);
    ASSERT_NE(card.texture, nullptr);
    s.cache->endFrame();
    const std::size_t both = s.cache->bytes();
    for (int frame = 0; frame < 10; ++frame) {
        s.cache->beginFrame();
        s.cache->clothWindow(2560, 1600, 320, 260, 1920, 1080);
        s.cache->endFrame();
    }
    EXPECT_EQ(s.cache->bytes(), both);
    s.cache->beginFrame();
    EXPECT_EQ(s.cache->art("front_02_1", 123, 173).texture, card.texture);
    s.cache->endFrame();
}

TEST(ArtCache, ATurnedPictureNotDrawnForAWhileIsLetGo) {
    CacheOnSurface s(64, 64);
    s.cache->setPaintBudgetMs(1e9);
    s.cache->beginFrame();
    const auto kept = s.cache->artTurned("front_02_1", 40, 56, 20);
    const auto left = s.cache->artTurned("front_02_1", 40, 56, -35);
    s.cache->endFrame();
    ASSERT_NE(kept.texture, nullptr);
    ASSERT_NE(left.texture, nullptr);
    const std::size_t one = std::size_t(kept.w) * kept.h * 4, both = s.cache->bytes();
    // The card at 20 degrees is drawn every frame; the one at -35 has been collected.
    for (int frame = 0; frame < 300; ++frame) {
        s.cache->beginFrame();
        EXPECT_EQ(s.cache->artTurned("front_02_1", 40, 56, 20).texture, kept.texture);
        s.cache->endFrame();
        if (frame == 60) {
            EXPECT_EQ(s.cache->bytes(), both) << "gone too soon";
        }
    }
    EXPECT_EQ(s.cache->bytes(), one);
}

TEST(ArtCache, UprightPixelsNotAskedForForAWhileAreLetGo) {
    CacheOnSurface s(64, 64);
    s.cache->setPaintBudgetMs(1e9);
    const auto frames = [&](int n) {
        for (int frame = 0; frame < n; ++frame) {
            s.cache->beginFrame();
            ASSERT_NE(s.cache->uprightToTurn("front_02_1", 40, 56, false), nullptr);
            s.cache->endFrame();
        }
    };
    // A trick's card: its centre picture kept while it turns, then not asked for again.
    s.cache->beginFrame();
    ASSERT_NE(s.cache->uprightToTurn("club_01", 24, 32, false), nullptr);
    s.cache->endFrame();
    frames(100);
    EXPECT_NE(s.cache->keptUpright("club_01", 24, 32), nullptr) << "gone too soon";
    frames(400);
    EXPECT_EQ(s.cache->keptUpright("club_01", 24, 32), nullptr) << "kept for good";
    EXPECT_NE(s.cache->keptUpright("front_02_1", 40, 56), nullptr) << "the face asked every frame";
}

TEST(ArtCache, PackedWordsHoldTheSameBytesAsTheRgbaCopy) {
    // Cards have soft edges and see-through corners: every alpha level must survive packing.
    eng::sdl::Fonts fonts;
    eng::art::ArtPainter painter(fonts);
    for (const char* name : {"front_02_1", "queen_01", "cards/highlight"}) {
        Canvas c(61, 87);
        ASSERT_TRUE(painter.paint(name, c)) << name;
        const auto bytes = c.toRgba8();
        const auto words = c.toArgb32();
        ASSERT_EQ(words.size() * 4, bytes.size());
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::uint32_t expected =
                (std::uint32_t(bytes[i * 4 + 3]) << 24) | (std::uint32_t(bytes[i * 4]) << 16) |
                (std::uint32_t(bytes[i * 4 + 1]) << 8) | bytes[i * 4 + 2];
            ASSERT_EQ(words[i], expected) << name << " pixel " << i;
        }
        std::vector<std::uint32_t> rows(std::size_t(61) * 20);
        c.toArgb32(rows.data(), 40, 20);
        EXPECT_TRUE(std::equal(rows.begin(), rows.end(), words.begin() + 40 * 61)) << name;
    }
}

}  // namespace

namespace {

// The picture's pixels as the cache made them, read back through the renderer.
std::vector<std::uint32_t> pixelsOf(const char* name, int w, int h, double budgetMs,
                                    bool waitForWorker) {
    CacheOnSurface s(w, h);
    s.cache->setPaintBudgetMs(budgetMs);
    s.cache->beginFrame();
    ArtCache::Result first = s.cache->art(name, w, h);
    s.cache->endFrame();
    if (waitForWorker) {
        // Too large for the frame: nothing yet, and the cache asks for another frame.
        EXPECT_EQ(first.texture, nullptr) << name;
        EXPECT_TRUE(s.cache->wantsRepaint()) << name;
        s.cache->waitForPainting();
        s.cache->beginFrame();
        first = s.cache->art(name, w, h);
        s.cache->endFrame();
        EXPECT_FALSE(s.cache->wantsRepaint()) << name;
    }
    EXPECT_NE(first.texture, nullptr) << name;
    EXPECT_TRUE(first.exact) << name;
    if (!first.texture) return {};
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 0);
    SDL_RenderClear(s.renderer);
    SDL_RenderCopy(s.renderer, first.texture, nullptr, nullptr);  // blended onto black
    SDL_RenderPresent(s.renderer);
    const auto* px = static_cast<const std::uint32_t*>(s.surface->pixels);
    return {px, px + std::size_t(w) * h};
}

}  // namespace

TEST(ArtCache, LargePicturesComeFromTheWorkerWithThePixelsOfAPictureMadeInTheFrame) {
    // A dialog panel, the logo (text drawn many times) and a court card (text, masks).
    for (const char* name : {"panel", "logo", "king_01"}) {
        const auto inFrame = pixelsOf(name, 900, 640, 1e9, false);
        const auto fromWorker = pixelsOf(name, 900, 640, 1, true);
        EXPECT_EQ(fromWorker, inFrame) << name;
    }
}
