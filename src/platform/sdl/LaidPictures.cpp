/*
 * Lays layers into one pixel buffer when a key is asked for again, then shares that buffer until a
 * frame passes without asking for it; endFrame must close each frame.
 */
#include "platform/sdl/LaidPictures.h"

namespace eng::sdl {

std::shared_ptr<const UprightPixels> LaidPictures::get(const std::string& key,
                                                       const std::vector<art::Layer>& layers, int w,
                                                       int h) {
    const auto [it, isNew] = mKept.try_emplace(key);
    Kept& kept = it->second;
    kept.asked = true;
    if (isNew) return nullptr;
    if (!kept.pixels) {
        // Waiting entries stay marked as asked and so survive endFrame: three keys first asked in
        // frame 1 and in every later one are laid in frames 2, 3 and 4.
        if (mLaidThisFrame) return nullptr;
        mLaidThisFrame = true;
        auto pixels = std::make_shared<UprightPixels>();
        pixels->argb = art::layPixels(layers, w, h);
        pixels->w = w;
        pixels->h = h;
        kept.pixels = std::move(pixels);
    }
    return kept.pixels;
}

std::size_t LaidPictures::size() const {
    std::size_t n = 0;
    for (const auto& [key, kept] : mKept) n += kept.pixels != nullptr;
    return n;
}

std::size_t LaidPictures::bytes() const {
    std::size_t n = 0;
    for (const auto& [key, kept] : mKept)
        if (kept.pixels) n += kept.pixels->argb.size() * 4;
    return n;
}

void LaidPictures::endFrame() {
    mLaidThisFrame = false;
    for (auto it = mKept.begin(); it != mKept.end();) {
        if (!it->second.asked) {
            // Drops only this map's reference; a draw list still holding the pixels keeps them
            // alive.
            it = mKept.erase(it);
        } else {
            it->second.asked = false;
            ++it;
        }
    }
}

}  // namespace eng::sdl
