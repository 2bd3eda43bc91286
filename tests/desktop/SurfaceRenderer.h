// Test helper: a software SDL renderer drawing into a memory surface, and pixel access.
#pragma once
#include <SDL.h>

#include <limits>
#include <memory>

#include "platform/World.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/NodeRenderer.h"

struct Rgb {
    int r = 0, g = 0, b = 0;
};

class SurfaceRenderer {
  public:
    SurfaceRenderer(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        fonts = std::make_unique<eng::sdl::Fonts>();
        nodes = std::make_unique<eng::sdl::NodeRenderer>(renderer, *fonts);
        nodes->drawInto(surface);  // as the game draws into its window's pixels
        // Every picture painted in the frame that needs it, however busy the machine.
        nodes->cache().setPaintBudgetMs(std::numeric_limits<double>::infinity());
    }
    ~SurfaceRenderer() {
        nodes.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void draw(const eng::World& world) {
        nodes->draw(world, 0, 0, surface->w, surface->h);
        SDL_RenderPresent(renderer);
    }
    Rgb at(int x, int y) const {
        auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
        return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<eng::sdl::Fonts> fonts;
    std::unique_ptr<eng::sdl::NodeRenderer> nodes;
};
