// The pictures a card's parts make laid into one (see art::layPixels), kept while shown.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "art/LayeredPixels.h"
#include "platform/sdl/DrawList.h"

namespace eng::sdl {

class LaidPictures {
  public:
    // The picture w x h laid from `layers`, kept under `key` (which must tell the layers and
    // their places apart). Null the first frame a key is asked for: a card that grows, fades or
    // changes parts from frame to frame is drawn part by part rather than laid anew each frame.
    // Null too once this frame has laid a picture: a hand that settles is laid a card a frame.
    std::shared_ptr<const UprightPixels> get(const std::string& key,
                                             const std::vector<art::Layer>& layers, int w, int h);
    // Lets go of the pictures this frame did not ask for: a card no longer shown, or shown at
    // another size or with other parts, keeps nothing.
    void endFrame();
    // How many pictures are laid and kept, and their bytes.
    std::size_t size() const;
    std::size_t bytes() const;

  private:
    struct Kept {
        std::shared_ptr<const UprightPixels> pixels;  // also held by the frames that draw it
        bool asked = true;                            // in this frame
    };
    std::unordered_map<std::string, Kept> mKept;
    bool mLaidThisFrame = false;
};

}  // namespace eng::sdl
