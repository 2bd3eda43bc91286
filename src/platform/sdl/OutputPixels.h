// The pixels SDL's software renderer draws into, for what a frame paints straight into them
// (the felt, turned pictures) rather than through a texture.
#pragma once

struct SDL_Renderer;
struct SDL_Surface;

namespace eng::sdl {

// The surface `renderer` draws into where it may be painted straight: SDL's software renderer
// with no target texture, no scaling or offset, and 32-bit xRGB or ARGB pixels that need no
// lock. A renderer on a window draws into the window's surface; one made on a surface
// (SDL_CreateSoftwareRenderer, which does not tell it) into `given`. Null otherwise.
SDL_Surface* outputPixels(SDL_Renderer* renderer, SDL_Surface* given = nullptr);

}  // namespace eng::sdl
