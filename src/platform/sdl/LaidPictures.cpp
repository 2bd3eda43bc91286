#include "platform/sdl/LaidPictures.h"

namespace eng::sdl {

std::shared_ptr<const UprightPixels> LaidPictures::get(const std::string& key,
                                                       const std::vector<art::Layer>& layers, int w,
                                                       int h) {
    Kept& kept = mKept[key];
    kept.asked = true;
    if (!kept.pixels) {
        auto pixels = std::make_shared<UprightPixels>();
        pixels->argb = art::layPixels(layers, w, h);
        pixels->w = w;
        pixels->h = h;
        kept.pixels = std::move(pixels);
    }
    return kept.pixels;
}

void LaidPictures::endFrame() {
    for (auto it = mKept.begin(); it != mKept.end();) {
        if (!it->second.asked) {
            it = mKept.erase(it);
        } else {
            it->second.asked = false;
            ++it;
        }
    }
}

}  // namespace eng::sdl
