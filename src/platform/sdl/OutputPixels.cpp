/*
 * Tests one condition after another that would make direct painting differ from SDL's own drawing,
 * and returns null at the first that fails, so callers need a texture path as well.
 */
#include "platform/sdl/OutputPixels.h"

#include <SDL.h>

#include <string>

namespace eng::sdl {

SDL_Surface* outputPixels(SDL_Renderer* renderer, SDL_Surface* given) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderTarget(renderer) || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::string(info.name) != "software")
        return nullptr;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    if (sx != 1 || sy != 1 || viewport.x != 0 || viewport.y != 0) return nullptr;
    SDL_Surface* surface = given;
    if (!surface) {
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        surface = window ? SDL_GetWindowSurface(window) : nullptr;
    }
    if (!surface || SDL_MUSTLOCK(surface)) return nullptr;
    const Uint32 format = surface->format->format;
    // Both formats keep red, green and blue in the same bits of a 32-bit word, so 0xAARRGGBB
    // values suit either.
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888 ? surface
                                                                                  : nullptr;
}

}  // namespace eng::sdl
