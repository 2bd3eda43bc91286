// Painting is budgeted per frame so that a growing or shrinking picture never stalls an animation.
#include "platform/sdl/ArtCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

#include "art/TurnedPixels.h"
#include "platform/Log.h"
#include "platform/Memory.h"
#include "platform/sdl/PicturePixels.h"
#include "platform/sdl/PictureWorker.h"

namespace eng::sdl {

namespace {
// Bytes of pictures kept between frames, besides the felt on screen (one picture, whatever the
// window's size).
constexpr std::size_t kMemoryCap = 4u << 20;
constexpr int kMaxSide = 4096;
// Smooth pictures that may fill the screen are painted at most this wide, then stretched.
constexpr int kClothMaxWidth = 720;
constexpr int kClothBandRows = 32;
// What painting a picture costs, about, on this kind of machine: one that would take a frame
// over its painting budget is painted on the worker instead.
constexpr double kPaintMsPerPixel = 40e-6;
// Text masks of the pictures painted in a frame, kept until the frame ends.
constexpr std::size_t kGlyphMemoBytes = 4u << 20;
// Upright pixels kept for the pictures drawn turned: a trick's cards, the ones flying in and a
// few more (each card a face, its picture, its corner indices and suits), in at most a few
// cards' worth of 4K pixels. Those drawn in the frame stay, whatever they come to.
constexpr std::size_t kUprightBytes = 4u << 20;
constexpr std::size_t kUprightKept = 32;
// Frames drawn without a turned picture before it is let go (two seconds of motion).
constexpr std::uint64_t kTurnedKeepFrames = 120;
// Frames drawn without asking for an upright picture before it is let go (five seconds of
// motion): the parts of the cards of tricks gone by, which a hand would otherwise pile up to
// the cap (2 MiB more by the last trick at 3840x2160).
constexpr std::uint64_t kUprightKeepFrames = 300;

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

ArtCache::ArtCache(SDL_Renderer* renderer, Fonts& fonts)
    : mRenderer(renderer), mFonts(fonts), mGlyphs(fonts, kGlyphMemoBytes), mPainter(mGlyphs) {
    // Painting scratch and pictures of a few hundred KiB come and go in bursts: mapped on their
    // own they go back to the system when freed, rather than fragmenting the heap for good.
    returnLargeBlocksToTheSystem(256 * 1024);
}

ArtCache::~ArtCache() {
    clear();
    for (auto& [widget, t] : mTurning) SDL_DestroyTexture(t.texture);
    if (mFeltBand) SDL_DestroyTexture(mFeltBand);
}

void ArtCache::clear() {
    for (auto& [key, e] : mEntries) SDL_DestroyTexture(e.texture);
    mEntries.clear();
    mBytes = 0;
    mUpright.clear();
    mUprightBytes = 0;
}

// Every texture gets a number of its own: a drawn frame remembers it to tell a texture from
// a later one made at the same address.
static void stamp(SDL_Texture* t) {
    static std::uintptr_t next = 0;
    SDL_SetTextureUserData(t, reinterpret_cast<void*>(++next));
}

SDL_Texture* ArtCache::upload(const std::uint32_t* argb, int w, int h, bool opaque) {
    // Opaque pictures are kept in the window's own pixel format: copying them needs no
    // conversion (three times quicker in software).
    SDL_Texture* t =
        SDL_CreateTexture(mRenderer, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                          SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        Log::error(std::string("art: cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    stamp(t);
    if (argb) SDL_UpdateTexture(t, nullptr, argb, w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SDL_Texture* ArtCache::paintClothTexture(int fullW, int fullH, int x, int y, int w, int h,
                                         bool opaque) {
    SDL_Texture* t = upload(nullptr, w, h, opaque);
    if (t) paintCloth(t, fullW, fullH, x, y, w, h);
    return t;
}

void ArtCache::paintCloth(SDL_Texture* t, int fullW, int fullH, int x, int y, int w, int h) {
    // Painted a band of rows at a time: a whole screen of felt at once is a burst of memory
    // for nothing.
    const int band = std::min(h, kClothBandRows);
    std::vector<std::uint32_t> pixels(std::size_t(w) * band);
    for (int row = 0; row < h; row += band) {
        const int rows = std::min(band, h - row);
        art::paintClothArgb(pixels.data(), w, rows, float(fullW), float(fullH), x, y + row);
        const SDL_Rect part{0, row, w, rows};
        SDL_UpdateTexture(t, &part, pixels.data(), w * 4);
    }
}

void ArtCache::paintFelt(SDL_Renderer* renderer, SDL_Surface* pixels, const SDL_Rect& shown,
                         int fullW, int fullH, int x, int y, const SDL_Rect& area,
                         const std::vector<SDL_Rect>& covered) {
    if (area.w <= 0 || area.h <= 0) return;
    // Cloth pixel (x, y) is shown at shown's top left.
    const int clothX = x + area.x - shown.x, clothY = y + area.y - shown.y;
    if (SDL_Surface* surface = pixels) {
        // Straight into the output's pixels, after what is queued (it lies beneath): a band
        // texture would copy every pixel twice more.
        SDL_Rect part;
        const SDL_Rect all{0, 0, surface->w, surface->h};
        if (!SDL_IntersectRect(&area, &all, &part)) return;
        SDL_RenderFlush(renderer);
        std::vector<std::pair<int, int>> skipped;  // [from, to) of a row, in output pixels
        for (int y = part.y; y < part.y + part.h; ++y) {
            auto* out = reinterpret_cast<std::uint32_t*>(
                static_cast<std::uint8_t*>(surface->pixels) + std::size_t(y) * surface->pitch);
            skipped.clear();
            for (const SDL_Rect& r : covered)
                if (y >= r.y && y < r.y + r.h) skipped.push_back({r.x, r.x + r.w});
            std::sort(skipped.begin(), skipped.end());
            const int end = part.x + part.w;
            skipped.push_back({end, end});
            for (int from = part.x; const auto& [skipFrom, skipTo] : skipped) {
                const int to = std::min(skipFrom, end);
                if (to > from)
                    art::paintClothArgb(out + from, to - from, 1, float(fullW), float(fullH),
                                        clothX + from - area.x, clothY + y - area.y);
                from = std::max(from, skipTo);
            }
        }
        return;
    }
    if (!mFeltBand || mFeltBandW < area.w) {
        if (mFeltBand) SDL_DestroyTexture(mFeltBand);
        mFeltBand = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC,
                                      area.w, kClothBandRows);
        mFeltBandW = mFeltBand ? area.w : 0;
        if (!mFeltBand) {
            Log::error(std::string("art: cannot create a texture: ") + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(mFeltBand, SDL_BLENDMODE_NONE);
    }
    mFeltPixels.resize(std::size_t(area.w) * kClothBandRows);
    for (int row = 0; row < area.h; row += kClothBandRows) {
        const int rows = std::min(kClothBandRows, area.h - row);
        art::paintClothArgb(mFeltPixels.data(), area.w, rows, float(fullW), float(fullH), clothX,
                            clothY + row);
        // Updating the band first draws what was queued with its last pixels.
        const SDL_Rect part{0, 0, area.w, rows}, dst{area.x, area.y + row, area.w, rows};
        SDL_UpdateTexture(mFeltBand, &part, mFeltPixels.data(), area.w * 4);
        SDL_RenderCopy(renderer, mFeltBand, &part, &dst);
    }
}

void ArtCache::dropUnusedCloth() {
    // One felt is on screen at a time, and a window of it is the largest picture there is.
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        const Entry& e = it->second;
        if (isFelt(e) && e.lastUse != mFrame) {
            it = drop(it);
        } else {
            ++it;
        }
    }
}

ArtCache::Entries::iterator ArtCache::drop(Entries::iterator it) {
    mBytes -= it->second.bytes;
    SDL_DestroyTexture(it->second.texture);
    return mEntries.erase(it);
}

ArtCache::Entry* ArtCache::lookup(const std::string& key) {
    auto it = mEntries.find(key);
    if (it == mEntries.end()) return nullptr;
    it->second.lastUse = mFrame;
    return &it->second;
}

void ArtCache::insert(const std::string& key, Entry e) {
    e.lastUse = mFrame;
    mBytes += e.bytes;
    mEntries[key] = std::move(e);
}

ArtCache::Result ArtCache::artTurned(const std::string& name, int w, int h, float degrees) {
    if (!art::ArtPainter::knows(name) || art::ArtPainter::isFlat(name) || name == "cloth")
        return {};
    w = std::clamp(w, 1, kMaxSide);
    h = std::clamp(h, 1, kMaxSide);
    const long halfDegrees = std::lround(double(degrees) * 2);
    std::string key = name + "@" + std::to_string(w) + "x" + std::to_string(h);
    key.append("~").append(std::to_string(halfDegrees));
    if (Entry* e = lookup(key)) return {e->texture, e->w, e->h, true};
    const std::vector<std::uint32_t>* upright =
        mPaintMsThisFrame > mPaintBudgetMs ? nullptr : uprightPixels(name, w, h);
    if (!upright) {
        mStandIns = true;
        return {};
    }
    const double start = nowMs();
    int tw = 0, th = 0;
    art::turnPixels(upright->data(), w, h, float(halfDegrees) / 2.0f, mTurnedPixels, tw, th);
    SDL_Texture* t = upload(mTurnedPixels.data(), tw, th);
    mPaintMsThisFrame += nowMs() - start;
    if (!t) return {};
    insert(key, Entry{t, tw, th, std::size_t(tw) * th * 4, 0, "turned"});
    return {t, tw, th, true};
}

ArtCache::Result ArtCache::artTurning(const void* widget, const std::string& name, int w, int h,
                                      float degrees) {
    if (!art::ArtPainter::knows(name) || art::ArtPainter::isFlat(name) || name == "cloth")
        return {};
    w = std::clamp(w, 1, kMaxSide);
    h = std::clamp(h, 1, kMaxSide);
    const Upright* upright = nearestUpright(name, w, h);
    // Painted now within the frame's budget, else on the worker while the picture is rotated
    // as it is drawn.
    if (!upright && uprightPixels(name, w, h)) upright = nearestUpright(name, w, h);
    if (!upright) return {};
    const double start = nowMs();
    int tw = 0, th = 0;
    art::turnPixels(upright->pixels->argb.data(), upright->pixels->w, upright->pixels->h, w, h,
                    degrees, mTurnedPixels, tw, th);
    Turning& turning = mTurning[widget];
    if (turning.side < std::max(tw, th)) {
        if (turning.texture) SDL_DestroyTexture(turning.texture);
        // As wide as the picture's diagonal, with the turned picture's margin.
        const int side = int(std::ceil(std::hypot(double(w), double(h)))) + 3;
        turning.texture = upload(nullptr, side, side);
        turning.side = turning.texture ? side : 0;
        if (!turning.texture) return {};
    }
    const SDL_Rect part{0, 0, tw, th};
    SDL_UpdateTexture(turning.texture, &part, mTurnedPixels.data(), tw * 4);
    stamp(turning.texture);  // new pixels: the frame's list must not take it for the last one
    turning.lastUse = mFrame;
    mPaintMsThisFrame += nowMs() - start;
    return {turning.texture, tw, th, true};
}

bool ArtCache::paintsNow(int w, int h) const {
    return mPaintMsThisFrame + double(w) * h * kPaintMsPerPixel <= mPaintBudgetMs;
}

PictureWorker& ArtCache::worker() {
    if (!mWorker) mWorker = std::make_unique<PictureWorker>();
    return *mWorker;
}

const std::vector<std::uint32_t>* ArtCache::uprightPixels(const std::string& name, int w, int h) {
    const std::string key = name + "@" + std::to_string(w) + "x" + std::to_string(h);
    if (auto it = mUpright.find(key); it != mUpright.end()) {
        it->second.lastUse = mFrame;
        return &it->second.pixels->argb;
    }
    if (!paintsNow(w, h)) {
        worker().request({key, name, w, h, 0, false, true});
        mStandIns = true;
        return nullptr;
    }
    const double start = nowMs();
    UprightPixels& kept = keepUpright(name, w, h, paintUpright(mPainter, name, w, h));
    mPaintMsThisFrame += nowMs() - start;
    return &kept.argb;
}

const ArtCache::Upright* ArtCache::nearestUpright(const std::string& name, int w, int h) {
    Upright* best = nullptr;
    const auto distance = [&](const Upright& u) {
        return std::abs(u.pixels->w - w) + std::abs(u.pixels->h - h);
    };
    for (auto& [key, u] : mUpright)
        if (u.name == name && (!best || distance(u) < distance(*best))) best = &u;
    if (best) best->lastUse = mFrame;
    return best;
}

UprightPixels& ArtCache::keepUpright(const std::string& name, int w, int h,
                                     std::vector<std::uint32_t> pixels) {
    const std::string key = name + "@" + std::to_string(w) + "x" + std::to_string(h);
    if (auto it = mUpright.find(key); it != mUpright.end()) {
        mUprightBytes -= it->second.pixels->argb.size() * 4;
        mUpright.erase(it);
    }
    const std::size_t bytes = pixels.size() * 4;
    // The least recently used go first, but none that this frame draws; the new one stays,
    // however large.
    while (mUprightBytes + bytes > kUprightBytes || mUpright.size() >= kUprightKept) {
        auto oldest = mUpright.end();
        for (auto it = mUpright.begin(); it != mUpright.end(); ++it)
            if (it->second.lastUse != mFrame &&
                (oldest == mUpright.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == mUpright.end()) break;
        mUprightBytes -= oldest->second.pixels->argb.size() * 4;
        mUpright.erase(oldest);
    }
    mUprightBytes += bytes;
    Upright& kept = mUpright[key];
    kept.name = name;
    kept.pixels = std::make_shared<UprightPixels>(UprightPixels{std::move(pixels), w, h});
    kept.lastUse = mFrame;
    return *kept.pixels;
}

std::shared_ptr<const UprightPixels> ArtCache::uprightToTurn(const std::string& name, int w, int h,
                                                             bool turning) {
    if (!art::ArtPainter::knows(name) || art::ArtPainter::isFlat(name) || name == "cloth")
        return nullptr;
    w = std::clamp(w, 1, kMaxSide);
    h = std::clamp(h, 1, kMaxSide);
    const Upright* upright = turning ? nearestUpright(name, w, h) : nullptr;
    if (!upright) {
        uprightPixels(name, w, h);  // painted now, else asked of the worker
        upright = nearestUpright(name, w, h);
    }
    return upright ? upright->pixels : nullptr;
}

std::shared_ptr<const UprightPixels> ArtCache::keptUpright(const std::string& name, int w, int h) {
    const auto it = mUpright.find(name + "@" + std::to_string(std::clamp(w, 1, kMaxSide)) + "x" +
                                  std::to_string(std::clamp(h, 1, kMaxSide)));
    if (it == mUpright.end()) return nullptr;
    it->second.lastUse = mFrame;
    return it->second.pixels;
}

void ArtCache::takePainted() {
    if (!mWorker) return;
    mWorker->paintHere(mPaintBudgetMs);
    for (PictureWorker::Painted& p : mWorker->takePainted()) {
        const PictureWorker::Job& job = p.job;
        const PicturePixels& px = p.pixels;
        if (!mEntries.count(job.key))
            insertPicture(job.key, pictureId(job.name, job.quarterTurns, job.flipped), px.argb,
                          px.w, px.h, px.opaque);
        if (job.keepPixels) keepUpright(job.name, job.w, job.h, std::move(p.pixels.argb));
    }
}

void ArtCache::waitForPainting() {
    if (!mWorker) return;
    mWorker->waitUntilDone();
}

bool ArtCache::wantsRepaint() const {
    return mStandIns || (mWorker && mWorker->pending());
}

std::string ArtCache::pictureId(const std::string& name, int quarterTurns, bool flipped) {
    std::string id = quarterTurns ? name + "#" + std::to_string(quarterTurns) : name;
    if (flipped) id += "^";
    return id;
}

ArtCache::Result ArtCache::clothWindow(int fullW, int fullH, int x, int y, int w, int h) {
    std::string key = "cloth@" + std::to_string(fullW) + "x" + std::to_string(fullH);
    key.append("+").append(std::to_string(x)).append("+").append(std::to_string(y));
    key.append("/").append(std::to_string(w)).append("x").append(std::to_string(h));
    if (Entry* e = lookup(key)) return {e->texture, e->w, e->h, true};
    dropUnusedCloth();
    double start = nowMs();
    SDL_Texture* t = paintClothTexture(fullW, fullH, x, y, w, h, true);
    mPaintMsThisFrame += nowMs() - start;
    if (!t) return {};
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);  // opaque: a plain copy is quickest
    insert(key, Entry{t, w, h, std::size_t(w) * h * 4, 0, "cloth-window"});
    return {t, w, h, true};
}

ArtCache::Result ArtCache::clothWindowUnder(int fullW, int fullH, int x, int y, int w, int h,
                                            const DrawList& over) {
    std::string key = "cloth@" + std::to_string(fullW) + "x" + std::to_string(fullH);
    key.append("+").append(std::to_string(x)).append("+").append(std::to_string(y));
    key.append("/").append(std::to_string(w)).append("x").append(std::to_string(h));
    key.append("|").append(over.fingerprint());
    if (Entry* e = lookup(key)) return {e->texture, e->w, e->h, true};
    dropUnusedCloth();
    // Drawn by the renderer itself, with the very blending the frame would use.
    const double start = nowMs();
    SDL_Texture* t =
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) {
        Log::error(std::string("art: cannot create a texture: ") + SDL_GetError());
        return {};
    }
    stamp(t);
    paintCloth(t, fullW, fullH, x, y, w, h);
    SDL_Texture* target = SDL_GetRenderTarget(mRenderer);
    SDL_SetRenderTarget(mRenderer, t);
    over.execute(mRenderer);
    SDL_SetRenderTarget(mRenderer, target);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    mPaintMsThisFrame += nowMs() - start;
    insert(key, Entry{t, w, h, std::size_t(w) * h * 4, 0, "cloth-window"});
    return {t, w, h, true};
}

ArtCache::Result ArtCache::art(const std::string& name, int w, int h, int quarterTurns,
                               bool flipped) {
    if (!art::ArtPainter::knows(name)) {
        if (mMissing.insert(name).second) Log::error("art: no picture named \"" + name + "\"");
        return {};
    }
    w = std::clamp(w, 1, kMaxSide);
    h = std::clamp(h, 1, kMaxSide);
    bool natural = true;  // painted at the very size asked for
    if (art::ArtPainter::isFlat(name)) w = h = 4, natural = false;
    if (name == "cloth" && w > kClothMaxWidth) {
        h = std::max(1, h * kClothMaxWidth / w);
        w = kClothMaxWidth;
        natural = false;
    }
    quarterTurns = ((quarterTurns % 4) + 4) % 4;
    if (!natural) quarterTurns = 0, flipped = false;
    const std::string id = pictureId(name, quarterTurns, flipped);
    const std::string key = id + "@" + std::to_string(w) + "x" + std::to_string(h);
    if (Entry* e = lookup(key)) return {e->texture, e->w, e->h, natural, e->opaque};

    // Pictures whose upright pixels are kept, and the felt, are made here; others that would
    // take the frame over its painting budget on the worker.
    const std::string uprightKey = name + "@" + std::to_string(w) + "x" + std::to_string(h);
    const bool hasUpright = mUpright.count(uprightKey) > 0;
    const bool onWorker = natural && name != "cloth" && !hasUpright && !paintsNow(w, h);
    if (onWorker) worker().request({key, name, w, h, quarterTurns, flipped});
    if (onWorker || (!hasUpright && mPaintMsThisFrame > mPaintBudgetMs)) {
        // Show the nearest size painted so far: a later frame shows the picture.
        Entry* best = nullptr;
        for (auto& [k, e] : mEntries)
            if (e.name == id && (!best || std::abs(e.w - w) + std::abs(e.h - h) <
                                              std::abs(best->w - w) + std::abs(best->h - h)))
                best = &e;
        mStandIns = true;
        if (best) {
            best->lastUse = mFrame;
            return {best->texture, best->w, best->h, false};
        }
        return {nullptr, 0, 0, false};
    }
    const double start = nowMs();
    if (name == "cloth" && !quarterTurns && !flipped) {
        SDL_Texture* t = paintClothTexture(w, h, 0, 0, w, h, false);
        mPaintMsThisFrame += nowMs() - start;
        if (!t) return {};
        insert(key, Entry{t, w, h, std::size_t(w) * h * 4, 0, id});
        return {t, w, h, natural};
    }
    std::vector<std::uint32_t> painted;
    const auto kept = mUpright.find(uprightKey);
    if (kept != mUpright.end())
        kept->second.lastUse = mFrame;
    else
        painted = paintUpright(mPainter, name, w, h);
    const std::vector<std::uint32_t>& upright =
        kept != mUpright.end() ? kept->second.pixels->argb : painted;
    Result made;
    if (quarterTurns || flipped) {
        const PicturePixels p = finishPicture(upright, w, h, quarterTurns, flipped);
        made = insertPicture(key, id, p.argb, p.w, p.h, p.opaque);
    } else {
        made = insertPicture(key, id, upright, w, h, opaqueArea(upright, w, h));
    }
    mPaintMsThisFrame += nowMs() - start;
    made.exact = natural;
    return made;
}

ArtCache::Result ArtCache::insertPicture(const std::string& key, const std::string& id,
                                         const std::vector<std::uint32_t>& argb, int w, int h,
                                         OpaqueArea opaque) {
    SDL_Texture* t = upload(argb.data(), w, h);
    if (!t) return {};
    insert(key, Entry{t, w, h, argb.size() * 4, 0, id, opaque});
    return {t, w, h, true, opaque};
}

std::uint32_t ArtCache::flatColour(const std::string& name) {
    auto it = mFlatColours.find(name);
    if (it != mFlatColours.end()) return it->second;
    art::Canvas canvas(4, 4);
    mPainter.paint(name, canvas);
    const std::uint32_t colour = canvas.toArgb32()[5];  // an inner pixel
    mFlatColours[name] = colour;
    return colour;
}

ArtCache::Result ArtCache::text(const std::string& text, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    std::string key(bold ? "B" : "R");
    key.append(std::to_string(pixelSize)).append("|").append(text);
    if (Entry* e = lookup(key)) return {e->texture, e->w, e->h, true};
    TTF_Font* font = mFonts.get(bold ? Face::SansBold : Face::Sans, pixelSize);
    if (!font || text.empty()) return {};
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!s) return {};
    SDL_Texture* t = SDL_CreateTextureFromSurface(mRenderer, s);
    int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    if (!t) return {};
    stamp(t);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    insert(key, Entry{t, w, h, std::size_t(w) * h * 4, 0, ""});
    return {t, w, h, true};
}

void ArtCache::beginFrame() {
    ++mFrame;
    takePainted();
    mPaintMsThisFrame = 0;
    mStandIns = false;
}

void ArtCache::endFrame() {
    // Painting scratch is large and short-lived: hand it back to the system after a burst, or
    // the process keeps it as free heap for good.
    mGlyphs.forget();
    if (mWorker) mWorker->dropUnasked();
    for (auto it = mTurning.begin(); it != mTurning.end();) {
        if (it->second.lastUse != mFrame) {
            SDL_DestroyTexture(it->second.texture);
            it = mTurning.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = mUpright.begin(); it != mUpright.end();) {
        if (mFrame - it->second.lastUse > kUprightKeepFrames) {
            mUprightBytes -= it->second.pixels->argb.size() * 4;
            it = mUpright.erase(it);
        } else {
            ++it;
        }
    }
    if (mPaintMsThisFrame > 0) trimTheHeap();
    // A card comes to rest at an angle of its own and seldom at the same one again: its
    // turned picture goes once it has not been drawn for a while.
    std::size_t feltBytes = 0;
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        const Entry& e = it->second;
        if (e.name == "turned" && mFrame - e.lastUse > kTurnedKeepFrames) {
            it = drop(it);
        } else {
            if (isFelt(e)) feltBytes += e.bytes;
            ++it;
        }
    }
    if (mBytes - feltBytes <= kMemoryCap) return;
    std::vector<std::pair<std::uint64_t, std::string>> byAge;
    for (auto& [key, e] : mEntries)
        if (e.lastUse != mFrame && !isFelt(e)) byAge.push_back({e.lastUse, key});
    std::sort(byAge.begin(), byAge.end());
    for (auto& [use, key] : byAge) {
        if (mBytes - feltBytes <= kMemoryCap * 3 / 4) break;
        drop(mEntries.find(key));
    }
}

}  // namespace eng::sdl
