// Textures of painted art and of label text, made on demand at the pixel size they are shown at.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "art/Art.h"
#include "art/GlyphMemo.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/PicturePixels.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng::sdl {

class PictureWorker;

class ArtCache : public FeltPainter {
  public:
    ArtCache(SDL_Renderer* renderer, Fonts& fonts);
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    struct Result {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;     // texture size
        bool exact = true;    // painted at the size asked for (else stretch it to the widget)
        OpaqueArea opaque{};  // copied without blending
    };
    // The picture `name` at w x h pixels; nullptr texture for unknown names (logged once).
    // quarterTurns: painted already turned clockwise by that many quarter turns (the texture's
    // size is then h x w for odd turns), so that it is drawn without rotating. flipped: mirrored
    // top to bottom before turning (as SDL's vertical flip does), for mirrored widgets.
    Result art(const std::string& name, int w, int h, int quarterTurns = 0, bool flipped = false);
    // Turned pictures as textures, for renderers whose output is not painted straight (see
    // uprightToTurn). The picture turned clockwise by `degrees` (to half a degree), painted on
    // its bounding box; nullptr texture when over this frame's painting budget (draw it
    // rotated instead).
    Result artTurned(const std::string& name, int w, int h, float degrees);
    // The picture of a widget that is turning (or growing as it turns), at this frame's angle
    // and size: one texture per widget, turned afresh each frame from the upright pixels kept
    // nearest that size (a new picture for the frame's list). Let go at the end of the first
    // frame that does not ask for it. Nullptr texture while the upright pixels are painted on
    // the worker (over the frame's budget): draw it rotated.
    Result artTurning(const void* widget, const std::string& name, int w, int h, float degrees);
    // The upright pixels to draw the picture turned at w x h from, straight into the output:
    // of that very size when kept or painted within the frame's budget (else asked of the
    // worker), otherwise, and while it turns or grows, of the size kept nearest. Null while
    // none is kept.
    std::shared_ptr<const UprightPixels> uprightToTurn(const std::string& name, int w, int h,
                                                       bool turning);
    // The upright pixels of `name` kept at exactly w x h, or null: nothing is painted and
    // nothing asked of the worker, so a caller may look before it commits to drawing with them.
    std::shared_ptr<const UprightPixels> keptUpright(const std::string& name, int w, int h);
    // The part (x, y, w, h) of a table cloth fullW x fullH pixels: only what is on screen.
    Result clothWindow(int fullW, int fullH, int x, int y, int w, int h);
    // The same part with `over` drawn onto it once (pictures that lie still on the cloth), for
    // a part that fills the whole output: `over`'s calls are in output pixels.
    Result clothWindowUnder(int fullW, int fullH, int x, int y, int w, int h, const DrawList& over);
    // The felt painted straight into the output's pixels, or a band of rows at a time through
    // one small texture: no window-sized picture of it is kept.
    void paintFelt(SDL_Renderer* renderer, SDL_Surface* pixels, const SDL_Rect& shown, int fullW,
                   int fullH, int x, int y, const SDL_Rect& area,
                   const std::vector<SDL_Rect>& covered) override;
    // The colour (0xAARRGGBB) of a picture made of one flat colour, to fill rectangles with.
    std::uint32_t flatColour(const std::string& name);
    // White text (tinted when drawn) at the given pixel em size.
    Result text(const std::string& text, int pixelSize, bool bold);

    // Start of a frame: resets the painting budget. End: evicts what exceeds the memory cap.
    void beginFrame();
    void endFrame();
    // A stand-in of another size was handed out in this frame (over the painting budget):
    // another frame will show the exact pictures.
    // Also while the worker paints pictures a frame asked for.
    bool wantsRepaint() const;
    // Waits until the worker has painted every picture asked for: the next frame shows them.
    void waitForPainting();
    // Milliseconds of painting a frame may spend before stand-ins show; tests that compare
    // pixels lift it so that what they see never depends on the machine's speed.
    void setPaintBudgetMs(double ms) { mPaintBudgetMs = ms; }
    // Drops every texture (the renderer's output size or density changed).
    void clear();
    std::size_t bytes() const { return mBytes; }
    const std::set<std::string>& missingNames() const { return mMissing; }

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
        std::string name;  // art name, or "" for text
        OpaqueArea opaque{};
    };
    // The upright picture's pixels (straight-alpha 0xAARRGGBB), painted when not kept: the
    // last few pictures painted are kept so that a card turning needs no painting. Null when
    // painting would take the frame over its budget (the worker is asked for them).
    const std::vector<std::uint32_t>* uprightPixels(const std::string& name, int w, int h);
    UprightPixels& keepUpright(const std::string& name, int w, int h,
                               std::vector<std::uint32_t> pixels);
    // Whether a w x h picture may be painted in this frame without going over its budget.
    bool paintsNow(int w, int h) const;
    PictureWorker& worker();
    // Uploads what the worker has painted since the last frame.
    void takePainted();
    Result insertPicture(const std::string& key, const std::string& id,
                         const std::vector<std::uint32_t>& argb, int w, int h, OpaqueArea opaque);
    // The name of a picture's turned or mirrored variant, under which its sizes are kept.
    static std::string pictureId(const std::string& name, int quarterTurns, bool flipped);
    // A texture w x h; its pixels are left for the caller when argb is null.
    SDL_Texture* upload(const std::uint32_t* argb, int w, int h, bool opaque = false);
    // The part (x, y, w, h) of a cloth fullW x fullH pixels as a texture.
    SDL_Texture* paintClothTexture(int fullW, int fullH, int x, int y, int w, int h, bool opaque);
    // Paints that part into the texture t, which is w x h.
    static void paintCloth(SDL_Texture* t, int fullW, int fullH, int x, int y, int w, int h);
    static bool isFelt(const Entry& e) { return e.name == "cloth-window" || e.name == "cloth"; }
    // Drops the felt pictures this frame does not draw.
    void dropUnusedCloth();
    Entry* lookup(const std::string& key);
    void insert(const std::string& key, Entry e);

    SDL_Renderer* mRenderer;
    Fonts& mFonts;
    art::GlyphMemo mGlyphs;  // the text of this frame's pictures, rendered once
    art::ArtPainter mPainter;
    using Entries = std::map<std::string, Entry>;
    // Destroys the entry's texture; the entry after it.
    Entries::iterator drop(Entries::iterator it);
    Entries mEntries;
    std::size_t mBytes = 0;
    std::uint64_t mFrame = 1;
    double mPaintMsThisFrame = 0;
    double mPaintBudgetMs = 6.0;
    bool mStandIns = false;
    std::set<std::string> mMissing;
    std::map<std::string, std::uint32_t> mFlatColours;
    struct Upright {
        std::string name;
        std::shared_ptr<UprightPixels> pixels;  // also held by the frames that draw them
        std::uint64_t lastUse = 0;
    };
    // The kept upright pixels of `name` nearest in size to w x h, if any.
    const Upright* nearestUpright(const std::string& name, int w, int h);
    std::map<std::string, Upright> mUpright;
    std::size_t mUprightBytes = 0;
    struct Turning {
        SDL_Texture* texture = nullptr;
        int side = 0;  // the texture is side x side: any turn of the picture fits
        std::uint64_t lastUse = 0;
    };
    std::map<const void*, Turning> mTurning;
    std::vector<std::uint32_t> mTurnedPixels;  // scratch of the last turn
    std::unique_ptr<PictureWorker> mWorker;    // started when a picture is first too large
    SDL_Texture* mFeltBand = nullptr;          // a band of felt on its way to the output
    int mFeltBandW = 0;
    std::vector<std::uint32_t> mFeltPixels;
};

}  // namespace eng::sdl
