// Each widget becomes one textured quad: centre, pixel size, angle and mirror from its world
// transform.
#include "platform/sdl/NodeRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Node.h"
#include "platform/Widgets.h"
#include "platform/sdl/OutputPixels.h"

namespace eng::sdl {

namespace {
constexpr float kRadToDeg = 57.2957795f;

SDL_Color tintOf(SDL_Texture* t) {
    SDL_Color c{255, 255, 255, 255};
    SDL_GetTextureColorMod(t, &c.r, &c.g, &c.b);
    SDL_GetTextureAlphaMod(t, &c.a);
    return c;
}

SDL_BlendMode blendOf(SDL_Texture* t) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(t, &mode);
    return mode;
}

SDL_Color tint(const Color& c, Uint8 alpha) {
    return SDL_Color{c.r, c.g, c.b, alpha};
}

// Whether w is the plain, untinted, unturned cloth and covers the whole output.
bool coversOutput(const Widget& w, float ppu, float halfW, float halfH, int outW, int outH) {
    auto* sprite = dynamic_cast<const Sprite*>(&w);
    auto* image = dynamic_cast<const Image*>(&w);
    const std::string& name = sprite ? sprite->spriteName : image ? image->resource : "";
    if (name != "cloth" || w.color != Color{}) return false;
    const Node& node = w.node();
    if (node.worldAlpha() < 1.0f) return false;
    const Affine m = node.worldTransform();
    // Unturned and unmirrored: x maps to screen x, y to screen -y, both scaled up.
    if (std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f || m.a <= 0 || m.d <= 0) return false;
    const float dw = w.size.x * m.a * ppu, dh = w.size.y * m.d * ppu;
    const float cx = m.tx * ppu + halfW, cy = halfH - m.ty * ppu;
    const int left = int(std::lround(cx - dw / 2)), top = int(std::lround(cy - dh / 2));
    return left <= 0 && top <= 0 && left + int(std::lround(dw)) >= outW &&
           top + int(std::lround(dh)) >= outH;
}
// The picture a sprite or image shows ("" for none).
const std::string& nameOf(const Widget& w) {
    static const std::string none;
    if (auto* sprite = dynamic_cast<const Sprite*>(&w)) return sprite->spriteName;
    if (auto* image = dynamic_cast<const Image*>(&w)) return image->resource;
    return none;
}
// Whether w is a trick slot: a translucent frame lying on the cloth where a trick's card goes.
bool isTrickSlot(const Widget& w) {
    auto* sprite = dynamic_cast<const Sprite*>(&w);
    return sprite && sprite->spriteName == "slot";
}
}  // namespace

std::vector<DrawItem> drawOrder(const World& world) {
    std::vector<DrawItem> items;
    world.visit([&](Node& n) {
        if (!n.activeInHierarchy()) return;
        int layer = -1;  // looked up once per node that draws something
        for (const auto& c : n.components()) {
            auto* w = dynamic_cast<const Widget*>(c.get());
            if (!w || !w->isDrawn()) continue;
            if (layer < 0) layer = world.stackLayer(n);
            items.push_back({w, layer, w->depth});
        }
    });
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.depth < b.depth;
    });
    return items;
}

NodeRenderer::NodeRenderer(SDL_Renderer* renderer, Fonts& fonts)
    : mRenderer(renderer), mCache(renderer, fonts) {
    // A window of felt is the largest picture there is; the software renderer draws only
    // small changed parts, where painting the felt costs little more than copying it.
    SDL_RendererInfo info{};
    mFeltWhereDrawn = SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
                      std::string(info.name) == "software";
}

void NodeRenderer::draw(const World& world, int viewX, int viewY, int viewW, int viewH) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(mRenderer, &outW, &outH);
    record(world, viewX, viewY, viewW, viewH);
    mList.execute(mRenderer, nullptr, mPixels);
    mCache.endFrame();  // evicts only once the textures have been drawn
    mLaid.endFrame();
    std::swap(mList, mShown);
    mShownValid = true;
    mShownW = outW;
    mShownH = outH;
}

std::vector<SDL_Rect> NodeRenderer::drawChanges(const World& world, int viewX, int viewY, int viewW,
                                                int viewH) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(mRenderer, &outW, &outH);
    record(world, viewX, viewY, viewW, viewH);
    std::vector<SDL_Rect> rects;
    if (!mShownValid || outW != mShownW || outH != mShownH) {
        rects.push_back({0, 0, outW, outH});
        mList.execute(mRenderer, nullptr, mPixels);
    } else {
        rects = mList.changedSince(mShown, outW, outH);
        for (const SDL_Rect& r : rects) mList.execute(mRenderer, &r, mPixels);
    }
    mCache.endFrame();
    mLaid.endFrame();
    std::swap(mList, mShown);
    mShownValid = true;
    mShownW = outW;
    mShownH = outH;
    return rects;
}

void NodeRenderer::record(const World& world, int viewX, int viewY, int viewW, int viewH) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(mRenderer, &outW, &outH);
    mList.clear();
    mPixels = outputPixels(mRenderer, mGivenPixels);
    mAngles.swap(mNextAngles);
    mNextAngles.clear();
    mCache.beginFrame();
    const float pxPerUnit = float(viewH) / world.viewHeight();
    const float centreX = float(viewX) + float(viewW) / 2,
                centreY = float(viewY) + float(viewH) / 2;
    const std::vector<DrawItem> items = drawOrder(world);
    // An opaque cloth over the whole output paints every pixel: no clear needed.
    const bool clothCovers = !items.empty() && coversOutput(*items.front().widget, pxPerUnit,
                                                            centreX, centreY, outW, outH);
    if (!clothCovers)
        mList.fill(SDL_FRect{0, 0, float(outW), float(outH)}, 12, 60, 36, 255, SDL_BLENDMODE_NONE);
    // The trick slots right above such a cloth lie still: drawn into its texture once, not
    // blended again every frame.
    std::size_t slotsEnd = clothCovers && !mFeltWhereDrawn ? 1 : 0;
    while (slotsEnd > 0 && slotsEnd < items.size() && isTrickSlot(*items[slotsEnd].widget))
        ++slotsEnd;
    DrawList onCloth;
    if (slotsEnd > 1) {
        std::swap(mList, onCloth);
        for (std::size_t i = 1; i < slotsEnd; ++i)
            drawWidget(*items[i].widget, pxPerUnit, centreX, centreY);
        std::swap(mList, onCloth);
    }
    mOnCloth = onCloth.empty() ? nullptr : &onCloth;
    if (viewW < outW || viewH < outH) {
        // Letterbox bars show the same felt as the table.
        ArtCache::Result felt = mCache.art("cloth", outW, outH);
        if (felt.texture)
            mList.copy(felt.texture, nullptr, SDL_Rect{0, 0, outW, outH},
                       SDL_Color{200, 200, 200, 255}, blendOf(felt.texture));
    }
    // Opaque pictures copied pixel for pixel; what a later one covers is not drawn at all.
    std::vector<Placement> places(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        places[i] = placeOpaque(*items[i].widget, pxPerUnit, centreX, centreY);
    hideCoveredRows(places);
    for (std::size_t i = 0; i < items.size();) {
        if (i > 0 && i < slotsEnd) {  // in the cloth
            ++i;
            continue;
        }
        const Placement& p = places[i];
        if (p.tex.texture) {
            copySplit(p);
        } else if (const std::size_t laid = drawLaid(items, i, pxPerUnit, centreX, centreY)) {
            i += laid;
            continue;
        } else {
            drawWidget(*items[i].widget, pxPerUnit, centreX, centreY);
        }
        ++i;
    }
    mOnCloth = nullptr;
}

bool NodeRenderer::turningNow(const Widget& w, float angle, int pw, int ph) {
    const Pose pose{angle, pw, ph};
    const auto last = mAngles.find(&w);
    mNextAngles[&w] = pose;
    return last != mAngles.end() && last->second != pose;
}

std::size_t NodeRenderer::drawLaid(const std::vector<DrawItem>& items, std::size_t first, float ppu,
                                   float halfW, float halfH) {
    // The group is the node whose own picture comes first (a card's face), or the parent of
    // the first picture's node (a part drawn beneath the face).
    const Node* group = items[first].widget->node().parent();
    if (first + 1 < items.size() &&
        items[first + 1].widget->node().parent() == &items[first].widget->node())
        group = &items[first].widget->node();
    if (!mPixels || !group) return 0;
    const Affine g = group->worldTransform();
    const float gux = g.a * ppu, guy = -g.b * ppu, gvx = g.c * ppu, gvy = -g.d * ppu;
    const float gs = std::hypot(gux, guy);
    if (gs < 1e-6f || std::fabs(std::hypot(gvx, gvy) - gs) > 1e-3f * gs ||
        gux * gvy - guy * gvx > 0)
        return 0;  // squeezed or mirrored: drawn part by part
    const float angle = std::atan2(guy, gux) * kRadToDeg;
    const float turns = angle / 90.0f;
    if (std::fabs(turns - std::round(turns)) < 0.0005f) return 0;  // copied unturned
    const float gcx = g.tx * ppu + halfW, gcy = halfH - g.ty * ppu;
    // The group's picture axes on screen: right, and down.
    const float rx = gux / gs, ry = guy / gs, dx = -ry, dy = rx;

    struct Part {
        std::shared_ptr<const UprightPixels> upright;
        float x = 0, y = 0;  // the part's centre from the group's, in the group's axes
        bool halfTurned = false;
        std::uint32_t tint = 0;
        std::string name;
    };
    std::vector<Part> parts;
    // The run: pictures on the group or its children, with pictures of nothing between.
    std::size_t end = first;
    for (; end < items.size(); ++end) {
        const Widget& w = *items[end].widget;
        if (!dynamic_cast<const Sprite*>(&w) && !dynamic_cast<const Image*>(&w)) break;
        if (nameOf(w).empty()) continue;  // draws nothing (a card's root)
        if (&w.node() != group && w.node().parent() != group) break;
    }
    // One part that cannot be laid (its upright pixels are still being painted, say) and the
    // whole run is drawn part by part: a laid picture of the rest would be turned as well.
    const auto oneByOne = [&] {
        for (std::size_t i = first; i < end; ++i) drawWidget(*items[i].widget, ppu, halfW, halfH);
        return end - first;
    };
    for (std::size_t i = first; i < end; ++i) {
        const Widget& w = *items[i].widget;
        const std::string& name = nameOf(w);
        if (name.empty()) continue;
        const bool own = &w.node() == group;  // the group's own picture
        if (!art::ArtPainter::knows(name) || art::ArtPainter::isFlat(name) || name == "cloth")
            return oneByOne();
        const Node& node = w.node();
        const float alpha = std::clamp(node.worldAlpha(), 0.0f, 1.0f) * (w.color.a / 255.0f);
        if (alpha <= 0.002f) continue;
        const Affine m = node.worldTransform();
        const float ux = m.a * ppu, uy = -m.b * ppu, vx = m.c * ppu, vy = -m.d * ppu;
        const float sx = std::hypot(ux, uy), sy = std::hypot(vx, vy);
        if (sx < 1e-6f || sy < 1e-6f || ux * vy - uy * vx > 0) return oneByOne();
        const float turned = std::atan2(uy, ux) * kRadToDeg;
        // Placed from its own position and turn on the card rather than from where it falls on
        // screen, so that a card moving or turning keeps the same laid picture.
        const float relative = own ? 0 : std::fmod(std::fabs(node.localRotation().z), 360.0f);
        const bool halfTurned = std::fabs(relative - 180.0f) < 0.03f;
        if (!halfTurned && relative >= 0.03f && relative <= 359.97f) return oneByOne();
        const int pw = int(std::lround(w.size.x * sx)), ph = int(std::lround(w.size.y * sy));
        if (pw < 1 || ph < 1) continue;
        // Only pixels already kept at this very size: looking asks for no painting, so a card
        // that cannot be laid yet costs no more than drawing it part by part. Its pose is noted
        // all the same: drawn part by part in a later frame, it is known to be turning.
        turningNow(w, turned, pw, ph);
        auto upright = mCache.keptUpright(name, pw, ph);
        if (!upright) return oneByOne();
        const Vec3 at = own ? Vec3{} : node.localPosition();
        const std::uint32_t a8 = std::uint32_t(std::lround(alpha * 255));
        parts.push_back(
            {std::move(upright), at.x * gs, -at.y * gs, halfTurned,
             a8 << 24 | std::uint32_t(w.color.r) << 16 | std::uint32_t(w.color.g) << 8 | w.color.b,
             name});
    }
    if (parts.size() < 2) return oneByOne();  // nothing to gain

    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const Part& p : parts) {
        left = std::min(left, p.x - float(p.upright->w) / 2);
        right = std::max(right, p.x + float(p.upright->w) / 2);
        top = std::min(top, p.y - float(p.upright->h) / 2);
        bottom = std::max(bottom, p.y + float(p.upright->h) / 2);
    }
    const int w = int(std::ceil(right - left - 0.01f)), h = int(std::ceil(bottom - top - 0.01f));
    // Laid only over a first part (the card's face) that holds all the others: the parts alone
    // (drawn apart from their face where a hand's next face lies between them) would make a
    // mostly clear picture of the whole card, dearer to turn than the small parts one by one.
    if (w > parts.front().upright->w + 1 || h > parts.front().upright->h + 1) return oneByOne();
    std::vector<art::Layer> layers;
    std::string key = std::to_string(w) + "x" + std::to_string(h);
    for (const Part& p : parts) {
        art::Layer l{p.upright->argb.data(),
                     p.upright->w,
                     p.upright->h,
                     int(std::lround(p.x - float(p.upright->w) / 2 - left)),
                     int(std::lround(p.y - float(p.upright->h) / 2 - top)),
                     p.halfTurned,
                     p.tint};
        key += " " + p.name + "@" + std::to_string(l.x) + "," + std::to_string(l.y) + "," +
               std::to_string(l.w) + "x" + std::to_string(l.h) + (l.halfTurned ? "^" : "") + "#" +
               std::to_string(l.tint);
        layers.push_back(l);
    }
    // Where the laid picture's centre falls on screen.
    const float px = left + float(w) / 2, py = top + float(h) / 2;
    const float cx = gcx + px * rx + py * dx, cy = gcy + px * ry + py * dy;
    auto laid = mLaid.get(key, layers, w, h);
    if (!laid) return oneByOne();
    mList.turned(std::move(laid),
                 SDL_FRect{cx - float(w) / 2, cy - float(h) / 2, float(w), float(h)}, angle,
                 SDL_Color{255, 255, 255, 255});
    return end - first;
}

NodeRenderer::Placement NodeRenderer::placeOpaque(const Widget& w, float ppu, float halfW,
                                                  float halfH) {
    // The same placement as drawWidget's copy of a picture at a right angle.
    std::string name;
    if (auto* sprite = dynamic_cast<const Sprite*>(&w))
        name = sprite->spriteName;
    else if (auto* image = dynamic_cast<const Image*>(&w))
        name = image->resource;
    if (name.empty() || name == "cloth" || !art::ArtPainter::knows(name) ||
        art::ArtPainter::isFlat(name))
        return {};
    const Node& node = w.node();
    if (std::lround(std::clamp(node.worldAlpha(), 0.0f, 1.0f) * (w.color.a / 255.0f) * 255) != 255)
        return {};
    const Affine m = node.worldTransform();
    const float ux = m.a * ppu, uy = -m.b * ppu, vx = m.c * ppu, vy = -m.d * ppu;
    const float sx = std::hypot(ux, uy), sy = std::hypot(vx, vy);
    if (sx < 1e-6f || sy < 1e-6f) return {};
    const float cx = m.tx * ppu + halfW, cy = halfH - m.ty * ppu;
    const float angle = std::atan2(uy, ux) * kRadToDeg;
    const bool mirrored = (ux * vy - uy * vx) > 0;
    const float dw = w.size.x * sx, dh = w.size.y * sy;
    if (dw < 0.5f || dh < 0.5f) return {};
    const float turns = angle / 90.0f;
    const int quarter = int(std::lround(turns));
    if (std::fabs(turns - float(quarter)) >= 0.0005f) return {};
    const int q = ((quarter % 4) + 4) % 4;
    ArtCache::Result tex =
        mCache.art(name, int(std::lround(dw)), int(std::lround(dh)), q, mirrored);
    if (!tex.texture || !tex.exact || tex.opaque.empty()) return {};
    return whole(tex, tint(w.color, 255), int(std::round(cx - float(tex.w) / 2)),
                 int(std::round(cy - float(tex.h) / 2)));
}

void NodeRenderer::hideCoveredRows(std::vector<Placement>& places) {
    // A later picture whose opaque area spans this one's whole width hides the rows beneath
    // it; one that spans this one's opaque columns hides the opaque rows beneath it, leaving
    // only their soft edges to draw (side hands lie stacked so, each card over the one before).
    const auto shrink = [](int& first, int& end, int top, int bottom) {
        if (top <= first && bottom > first) first = std::min(bottom, end);
        if (bottom >= end && top < end) end = std::max(top, first);
    };
    for (std::size_t i = 0; i < places.size(); ++i) {
        Placement& p = places[i];
        if (!p.tex.texture) continue;
        const OpaqueArea& mine = p.tex.opaque;
        for (std::size_t j = i + 1; j < places.size() && p.firstRow < p.endRow; ++j) {
            const Placement& o = places[j];
            if (!o.tex.texture) continue;
            // o's opaque area in p's pixels
            const int left = o.x + o.tex.opaque.x - p.x, right = left + o.tex.opaque.w;
            const int top = o.y + o.tex.opaque.y - p.y, bottom = top + o.tex.opaque.h;
            if (left <= 0 && right >= p.tex.w) shrink(p.firstRow, p.endRow, top, bottom);
            if (left <= mine.x && right >= mine.x + mine.w)
                shrink(p.opaqueFirst, p.opaqueEnd, top, bottom);
        }
    }
}

NodeRenderer::Placement NodeRenderer::whole(const ArtCache::Result& tex, SDL_Color tint, int x,
                                            int y) {
    Placement p;
    p.tex = tex;
    p.tint = tint;
    p.x = x;
    p.y = y;
    p.endRow = tex.h;
    p.opaqueFirst = tex.opaque.y;
    p.opaqueEnd = tex.opaque.y + tex.opaque.h;
    return p;
}

void NodeRenderer::copySplit(const Placement& p) {
    // Blending costs about twice a plain copy: the opaque area is copied as it is, only the
    // rest (the soft edges, the rounded corners) is blended.
    const ArtCache::Result& tex = p.tex;
    const OpaqueArea& o = tex.opaque;
    const auto copyPart = [&](int left, int right, int top, int bottom, SDL_BlendMode mode) {
        top = std::max(top, p.firstRow);
        bottom = std::min(bottom, p.endRow);
        if (bottom <= top || right <= left) return;
        SDL_Rect src{left, top, right - left, bottom - top},
            dst{p.x + left, p.y + top, right - left, bottom - top};
        mList.copy(tex.texture, &src, dst, p.tint, mode);
    };
    copyPart(0, tex.w, 0, o.y, SDL_BLENDMODE_BLEND);
    copyPart(0, o.x, o.y, o.y + o.h, SDL_BLENDMODE_BLEND);
    copyPart(o.x, o.x + o.w, std::max(o.y, p.opaqueFirst), std::min(o.y + o.h, p.opaqueEnd),
             SDL_BLENDMODE_NONE);
    copyPart(o.x + o.w, tex.w, o.y, o.y + o.h, SDL_BLENDMODE_BLEND);
    copyPart(0, tex.w, o.y + o.h, tex.h, SDL_BLENDMODE_BLEND);
}

void NodeRenderer::drawWidget(const Widget& w, float ppu, float halfW, float halfH) {
    const Node& node = w.node();
    const Affine m = node.worldTransform();
    // Screen axes of the widget's local x and y (screen y points down).
    const float ux = m.a * ppu, uy = -m.b * ppu, vx = m.c * ppu, vy = -m.d * ppu;
    const float sx = std::hypot(ux, uy), sy = std::hypot(vx, vy);
    if (sx < 1e-6f || sy < 1e-6f) return;
    const float cx = m.tx * ppu + halfW, cy = halfH - m.ty * ppu;
    const float angle = std::atan2(uy, ux) * kRadToDeg;
    // With screen y pointing down an unmirrored node has a negative determinant.
    const bool mirrored = (ux * vy - uy * vx) > 0;

    const float alpha = std::clamp(node.worldAlpha(), 0.0f, 1.0f) * (w.color.a / 255.0f);
    if (alpha <= 0.002f) return;

    ArtCache::Result tex;
    float dw = 0, dh = 0;
    if (auto* label = dynamic_cast<const Label*>(&w)) {
        if (label->text().empty()) return;
        const int px = int(std::lround(label->fontSize() * sy));
        if (px < 2) return;
        tex = mCache.text(label->text(), px, label->bold);
        if (!tex.texture) return;
        // Text is drawn at its own pixel size; only a rounding difference is scaled away.
        const float scale = label->fontSize() * sy / float(px);
        dw = float(tex.w) * scale;
        dh = float(tex.h) * scale;
        const float boxW = w.size.x * sx;
        float shift = 0;  // along the label's x axis, in pixels
        if (label->align == TextAlign::Left)
            shift = (dw - boxW) / 2;
        else if (label->align == TextAlign::Right)
            shift = (boxW - dw) / 2;
        const float ax = ux / sx, ay = uy / sx;
        const float cx2 = cx + ax * shift, cy2 = cy + ay * shift;
        const SDL_Color textTint = tint(w.color, Uint8(std::lround(alpha * 255)));
        SDL_FRect dst{cx2 - dw / 2, cy2 - dh / 2, dw, dh};
        if (std::fabs(angle) < 0.01f && !mirrored) {
            dst.x = std::round(dst.x);
            dst.y = std::round(dst.y);
            mList.copyF(tex.texture, dst, textTint, blendOf(tex.texture));
        } else {
            mList.copyExF(tex.texture, dst, angle, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE,
                          textTint, blendOf(tex.texture));
        }
        return;
    }

    std::string name;
    if (auto* sprite = dynamic_cast<const Sprite*>(&w))
        name = sprite->spriteName;
    else if (auto* image = dynamic_cast<const Image*>(&w))
        name = image->resource;
    if (name.empty()) return;
    dw = w.size.x * sx;
    dh = w.size.y * sy;
    if (dw < 0.5f || dh < 0.5f) return;
    const float turns = angle / 90.0f;
    const int quarter = int(std::lround(turns));
    const bool rightAngle = std::fabs(turns - float(quarter)) < 0.0005f;
    const int q = ((quarter % 4) + 4) % 4;
    const Uint8 a8 = Uint8(std::lround(alpha * 255));
    // A turned picture that changes angle or size from one frame to the next is turned afresh
    // each frame; one that stays as it is is turned once (cached).
    const int pw = int(std::lround(dw)), ph = int(std::lround(dh));
    bool turning = false;
    if (!rightAngle) turning = turningNow(w, angle, pw, ph);

    if (name == "cloth" && rightAngle && !mirrored && q == 0 && w.color == Color{} && a8 == 255) {
        // Only the part of the cloth that is on screen is painted, and copied without blending.
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(mRenderer, &outW, &outH);
        const int fw = int(std::lround(dw)), fh = int(std::lround(dh));
        const int left = int(std::lround(cx - dw / 2)), top = int(std::lround(cy - dh / 2));
        const int x0 = std::max(0, left), y0 = std::max(0, top);
        const int x1 = std::min(outW, left + fw), y1 = std::min(outH, top + fh);
        if (x1 <= x0 || y1 <= y0) return;
        if (mFeltWhereDrawn) {
            mList.felt(mCache, SDL_Rect{x0, y0, x1 - x0, y1 - y0}, fw, fh, x0 - left, y0 - top);
            return;
        }
        tex = mOnCloth ? mCache.clothWindowUnder(fw, fh, x0 - left, y0 - top, outW, outH, *mOnCloth)
                       : mCache.clothWindow(fw, fh, x0 - left, y0 - top, x1 - x0, y1 - y0);
        if (!tex.texture) return;
        mList.copy(tex.texture, nullptr, SDL_Rect{x0, y0, x1 - x0, y1 - y0}, tintOf(tex.texture),
                   blendOf(tex.texture));
        return;
    }

    if (rightAngle && art::ArtPainter::isFlat(name) && art::ArtPainter::knows(name)) {
        // One flat colour: a filled rectangle, no stretched texture.
        const std::uint32_t c = mCache.flatColour(name);
        const auto channel = [&](int shift, int tint) {
            return Uint8((((c >> shift) & 255u) * unsigned(tint) + 127) / 255);
        };
        const Uint8 fillAlpha = channel(24, a8);
        if (fillAlpha == 0) return;
        const bool sideways = q % 2 == 1;
        const float bw = sideways ? dh : dw, bh = sideways ? dw : dh;
        mList.fill(SDL_FRect{std::round(cx - bw / 2), std::round(cy - bh / 2), bw, bh},
                   channel(16, w.color.r), channel(8, w.color.g), channel(0, w.color.b), fillAlpha,
                   fillAlpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return;
    }

    const SDL_Color pictureTint = tint(w.color, a8);
    if (!rightAngle && !mirrored && mPixels) {
        // Turned as it is painted into the output, only where the frame draws.
        if (auto upright = mCache.uprightToTurn(name, pw, ph, turning)) {
            mList.turned(std::move(upright),
                         SDL_FRect{cx - float(pw) / 2, cy - float(ph) / 2, float(pw), float(ph)},
                         angle, pictureTint);
            return;
        }
    } else if (!rightAngle && !mirrored) {
        // Turned from the upright pixels (rotating a texture in software is slow): once per
        // angle when still, afresh in each frame while turning.
        const ArtCache::Result turned = turning ? mCache.artTurning(&w, name, pw, ph, angle)
                                                : mCache.artTurned(name, pw, ph, angle);
        if (turned.texture) {
            const SDL_Rect src{0, 0, turned.w, turned.h};
            const SDL_Rect dst{int(std::lround(cx - float(turned.w) / 2)),
                               int(std::lround(cy - float(turned.h) / 2)), turned.w, turned.h};
            mList.copy(turned.texture, &src, dst, pictureTint, blendOf(turned.texture));
            return;
        }
    }
    // Pictures at right angles are painted turned (and mirrored), so they are copied, never
    // rotated: a rotated or flipped copy is several times slower in software.
    tex = mCache.art(name, pw, ph, rightAngle ? q : 0, rightAngle && mirrored);
    if (!tex.texture) return;
    if (rightAngle) {
        const bool sideways = q % 2 == 1;
        const float bw = sideways ? dh : dw, bh = sideways ? dw : dh;
        // Pixel-exact when the texture was painted at this size.
        const float rw = tex.exact ? float(tex.w) : bw, rh = tex.exact ? float(tex.h) : bh;
        SDL_FRect dst{std::round(cx - rw / 2), std::round(cy - rh / 2), rw, rh};
        if (tex.exact && a8 == 255 && !tex.opaque.empty())
            copySplit(whole(tex, pictureTint, int(dst.x), int(dst.y)));
        else
            mList.copyF(tex.texture, dst, pictureTint, blendOf(tex.texture));
    } else {
        // Mirrored, or over the painting budget: the texture is rotated as it is drawn.
        SDL_FRect dst{cx - dw / 2, cy - dh / 2, dw, dh};
        mList.copyExF(tex.texture, dst, angle, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE,
                      pictureTint, blendOf(tex.texture));
    }
}

}  // namespace eng::sdl
