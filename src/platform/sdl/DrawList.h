// One frame's drawing as a list of SDL calls, kept so that the next frame can be compared
// with it: only the pixels under calls that differ need drawing again, and a frame whose list
// is the same as the last one needs no drawing at all.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng::sdl {

// Paints the felt of a table cloth straight into the output, only where a frame needs it.
class FeltPainter {
  public:
    virtual ~FeltPainter() = default;
    // The pixels in `area` (output pixels) of a felt shown in `shown`, which holds the part
    // from (x, y) of a cloth fullW x fullH; `pixels`: the output's, where they may be painted
    // straight (else null).
    virtual void paintFelt(SDL_Renderer* renderer, SDL_Surface* pixels, const SDL_Rect& shown,
                           int fullW, int fullH, int x, int y, const SDL_Rect& area) = 0;
};

// A picture's upright pixels (straight alpha, 0xAARRGGBB), shared by the frames that draw it.
struct UprightPixels {
    std::vector<std::uint32_t> argb;
    int w = 0, h = 0;
};

struct DrawCall {
    enum class Kind : std::uint8_t { Fill, Copy, CopyF, CopyExF, Felt, Turned };
    Kind kind = Kind::Fill;
    SDL_Texture* texture = nullptr;
    FeltPainter* felt = nullptr;  // Felt: src is the part shown (x, y) of a cloth (w x h)
    // Turned: the upright picture turned by `angle` into the output's pixels, shown at dst.
    std::shared_ptr<const UprightPixels> upright;
    std::uintptr_t serial = 0;  // tells a texture from a later one at the same address
    bool hasSrc = false;
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;  // tint and alpha, or the fill colour
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Rect bounds{};  // every pixel the call may touch
    // Draws the same pixels inside a clip rectangle as without one (unscaled, unturned).
    bool clipSafe = true;
    bool operator==(const DrawCall& o) const;
};

class DrawList {
  public:
    void clear() { mCalls.clear(); }
    void fill(const SDL_FRect& rect, Uint8 r, Uint8 g, Uint8 b, Uint8 a, SDL_BlendMode blend);
    // tint: colour and alpha modulation of the texture.
    void copy(SDL_Texture* t, const SDL_Rect* src, const SDL_Rect& dst, SDL_Color tint,
              SDL_BlendMode blend);
    void copyF(SDL_Texture* t, const SDL_FRect& dst, SDL_Color tint, SDL_BlendMode blend);
    void copyExF(SDL_Texture* t, const SDL_FRect& dst, double angle, SDL_RendererFlip flip,
                 SDL_Color tint, SDL_BlendMode blend);
    // The opaque felt in `shown`: the part from (x, y) of a cloth fullW x fullH.
    void felt(FeltPainter& painter, const SDL_Rect& shown, int fullW, int fullH, int x, int y);
    // A picture turned by `degrees` about the centre of dst (w x h whole pixels), painted from
    // its upright pixels straight into the output's own (execute's `pixels`), where SDL would
    // rotate a texture slowly.
    void turned(std::shared_ptr<const UprightPixels> upright, const SDL_FRect& dst, float degrees,
                SDL_Color tint);

    bool empty() const { return mCalls.empty(); }
    // Text that tells this list's calls from any other list's (to key what they drew).
    std::string fingerprint() const;
    // Runs every call (clip: only those touching it, clipped to it). `pixels`: the surface the
    // renderer draws into, where turned pictures and the felt are painted straight (none:
    // turned pictures are left out, the felt goes through a texture).
    void execute(SDL_Renderer* renderer, const SDL_Rect* clip = nullptr,
                 SDL_Surface* pixels = nullptr) const;
    // The rectangles (within width x height) whose pixels differ between a frame drawn from
    // `before` and one drawn from this list; none when both draw the same.
    std::vector<SDL_Rect> changedSince(const DrawList& before, int width, int height) const;

  private:
    std::vector<DrawCall> mCalls;
};

}  // namespace eng::sdl
