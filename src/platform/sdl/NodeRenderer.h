// Draws a world's widgets (sprites, images, labels) with an SDL renderer, ordered by depth.
#pragma once
#include <unordered_map>
#include <vector>

#include "platform/World.h"
#include "platform/sdl/ArtCache.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/LaidPictures.h"

namespace eng {
class Widget;
}

namespace eng::sdl {

// One widget in drawing order: by stacking layer (the scene, then the drag layer's subtree,
// then the overlay's), then by depth, and in tree order among equals (as the hit test breaks
// ties).
struct DrawItem {
    const Widget* widget = nullptr;
    int layer = 0;  // World::stackLayer: the scene, the drag layer, the overlay
    int depth = 0;
};
std::vector<DrawItem> drawOrder(const World& world);

class NodeRenderer {
  public:
    NodeRenderer(SDL_Renderer* renderer, Fonts& fonts);
    // Fills the output with the table's felt and draws every widget into the view rectangle
    // (x, y, w, h in output pixels; the world's 2 units of height span h). Does not present.
    void draw(const World& world, int viewX, int viewY, int viewW, int viewH);
    // The same frame drawn over the last one drawn: only where it differs. Returns the
    // rectangles redrawn (to hand to the screen): none when nothing changed, the whole
    // output for a first frame or a new output size.
    std::vector<SDL_Rect> drawChanges(const World& world, int viewX, int viewY, int viewW,
                                      int viewH);
    // Forgets the last frame (the output's pixels were lost): the next one is drawn whole.
    void forgetShown() { mShownValid = false; }
    // A picture was drawn from a stand-in size: draw again soon.
    bool wantsRepaint() const { return mCache.wantsRepaint(); }
    ArtCache& cache() { return mCache; }
    // How many cards' pictures laid into one are kept (those the last frame drew).
    std::size_t laidPictures() const { return mLaid.size(); }
    std::size_t laidBytes() const { return mLaid.bytes(); }
    // Whether the felt is painted straight into the output where a frame needs it (the
    // default for SDL's software renderer, which redraws only what changed), rather than
    // copied from a window-sized picture of it (with the trick slots laid on it).
    void paintFeltWhereDrawn(bool on) { mFeltWhereDrawn = on; }
    // The surface a software renderer made with SDL_CreateSoftwareRenderer draws into, which
    // SDL does not tell: turned pictures and the felt are then painted straight into its
    // pixels, as they are into a window's (found without being told).
    void drawInto(SDL_Surface* surface) { mGivenPixels = surface; }

  private:
    void drawWidget(const Widget& w, float pxPerUnit, float centreX, float centreY);
    // A picture copied pixel for pixel at full alpha, top left at (x, y) in output pixels.
    // Rows [firstRow, endRow) of it are drawn; of its opaque area, the rows [opaqueFirst,
    // opaqueEnd) (what later pictures hide is left out).
    struct Placement {
        ArtCache::Result tex;  // no texture: drawn another way
        SDL_Color tint{255, 255, 255, 255};
        int x = 0, y = 0;
        int firstRow = 0, endRow = 0;
        int opaqueFirst = 0, opaqueEnd = 0;
    };
    // The run of widgets from items[first] on one node's children (a card's face, index, suit
    // marks and overlay) that turn together, laid into one upright picture and turned once
    // (or drawn one by one where a part cannot be laid): how many items it drew.
    std::size_t drawLaid(const std::vector<DrawItem>& items, std::size_t first, float pxPerUnit,
                         float centreX, float centreY);
    // Whether a picture turned by `angle` at w x h was drawn otherwise in the last frame.
    bool turningNow(const Widget& w, float angle, int pw, int ph);
    Placement placeOpaque(const Widget& w, float pxPerUnit, float centreX, float centreY);
    static void hideCoveredRows(std::vector<Placement>& places);
    // All of the picture drawn, top left at (x, y).
    static Placement whole(const ArtCache::Result& tex, SDL_Color tint, int x, int y);
    // The picture as placed: its opaque area without blending, the rest blended.
    void copySplit(const Placement& p);
    // Builds this frame's list of calls.
    void record(const World& world, int viewX, int viewY, int viewW, int viewH);
    SDL_Renderer* mRenderer;
    ArtCache mCache;
    LaidPictures mLaid;
    DrawList mList;   // being recorded
    DrawList mShown;  // what the output shows
    // The angle and size each turned picture was drawn at in the last frame, and in this one.
    struct Pose {
        float angle = 0;
        int w = 0, h = 0;
        bool operator==(const Pose&) const = default;
    };
    std::unordered_map<const Widget*, Pose> mAngles, mNextAngles;
    // The trick slots of this frame, drawn into the cloth (null: none).
    const DrawList* mOnCloth = nullptr;
    bool mFeltWhereDrawn = false;
    SDL_Surface* mGivenPixels = nullptr;
    SDL_Surface* mPixels = nullptr;  // this frame's output pixels, where painted straight
    bool mShownValid = false;
    int mShownW = 0, mShownH = 0;
};

}  // namespace eng::sdl
