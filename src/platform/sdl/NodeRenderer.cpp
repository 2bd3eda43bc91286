// Each widget becomes one textured quad: centre, pixel size, angle and mirror from its world
// transform.
#include "platform/sdl/NodeRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Node.h"
#include "platform/Widgets.h"

namespace eng::sdl {

namespace {
constexpr float kRadToDeg = 57.2957795f;

bool underNode(const Node* n, const Node* ancestor) {
    for (; n; n = n->parent())
        if (n == ancestor) return true;
    return false;
}
}  // namespace

std::vector<DrawItem> drawOrder(const World& world) {
    std::vector<DrawItem> items;
    const Node* drag = world.dragLayer();
    world.visit([&](Node& n) {
        if (!n.activeInHierarchy()) return;
        for (const auto& c : n.components()) {
            auto* w = dynamic_cast<const Widget*>(c.get());
            if (!w || !w->isDrawn()) continue;
            items.push_back({w, drag && underNode(&n, drag), w->depth});
        }
    });
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.inDragLayer != b.inDragLayer) return !a.inDragLayer;
        return a.depth < b.depth;
    });
    return items;
}

NodeRenderer::NodeRenderer(SDL_Renderer* renderer, Fonts& fonts)
    : mRenderer(renderer), mCache(renderer, fonts) {}

void NodeRenderer::draw(const World& world, int viewX, int viewY, int viewW, int viewH) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(mRenderer, &outW, &outH);
    mCache.beginFrame();
    SDL_SetRenderDrawColor(mRenderer, 12, 60, 36, 255);
    SDL_RenderClear(mRenderer);
    if (viewW < outW || viewH < outH) {
        // Letterbox bars show the same felt as the table.
        ArtCache::Result felt = mCache.art("cloth", outW, outH);
        if (felt.texture) {
            SDL_SetTextureColorMod(felt.texture, 200, 200, 200);
            SDL_SetTextureAlphaMod(felt.texture, 255);
            SDL_RenderCopy(mRenderer, felt.texture, nullptr, nullptr);
        }
    }
    const float pxPerUnit = float(viewH) / world.viewHeight();
    for (const DrawItem& item : drawOrder(world))
        drawWidget(*item.widget, pxPerUnit, float(viewX) + float(viewW) / 2,
                   float(viewY) + float(viewH) / 2);
    mCache.endFrame();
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
        SDL_SetTextureColorMod(tex.texture, w.color.r, w.color.g, w.color.b);
        SDL_SetTextureAlphaMod(tex.texture, Uint8(std::lround(alpha * 255)));
        SDL_FRect dst{cx2 - dw / 2, cy2 - dh / 2, dw, dh};
        if (std::fabs(angle) < 0.01f && !mirrored) {
            dst.x = std::round(dst.x);
            dst.y = std::round(dst.y);
            SDL_RenderCopyF(mRenderer, tex.texture, nullptr, &dst);
        } else {
            SDL_RenderCopyExF(mRenderer, tex.texture, nullptr, &dst, angle, nullptr,
                              mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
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

    if (name == "cloth" && rightAngle && !mirrored && q == 0 && w.color == Color{} && a8 == 255) {
        // Only the part of the cloth that is on screen is painted, and copied without blending.
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(mRenderer, &outW, &outH);
        const int fw = int(std::lround(dw)), fh = int(std::lround(dh));
        const int left = int(std::lround(cx - dw / 2)), top = int(std::lround(cy - dh / 2));
        const int x0 = std::max(0, left), y0 = std::max(0, top);
        const int x1 = std::min(outW, left + fw), y1 = std::min(outH, top + fh);
        if (x1 <= x0 || y1 <= y0) return;
        tex = mCache.clothWindow(fw, fh, x0 - left, y0 - top, x1 - x0, y1 - y0);
        if (!tex.texture) return;
        SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderCopy(mRenderer, tex.texture, nullptr, &dst);
        return;
    }

    if (rightAngle && ArtPainter::isFlat(name) && ArtPainter::knows(name)) {
        // One flat colour: a filled rectangle, no stretched texture.
        const std::uint32_t c = mCache.flatColour(name);
        const auto channel = [&](int shift, int tint) {
            return Uint8((((c >> shift) & 255u) * unsigned(tint) + 127) / 255);
        };
        const Uint8 fillAlpha = channel(24, a8);
        if (fillAlpha == 0) return;
        const bool sideways = q % 2 == 1;
        const float bw = sideways ? dh : dw, bh = sideways ? dw : dh;
        SDL_SetRenderDrawColor(mRenderer, channel(16, w.color.r), channel(8, w.color.g),
                               channel(0, w.color.b), fillAlpha);
        SDL_SetRenderDrawBlendMode(mRenderer,
                                   fillAlpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_FRect dst{std::round(cx - bw / 2), std::round(cy - bh / 2), bw, bh};
        SDL_RenderFillRectF(mRenderer, &dst);
        return;
    }

    // Pictures at right angles are painted turned (and mirrored), so they are copied, never
    // rotated: a rotated or flipped copy is several times slower in software.
    tex = mCache.art(name, int(std::lround(dw)), int(std::lround(dh)), rightAngle ? q : 0,
                     rightAngle && mirrored);
    if (!tex.texture) return;
    SDL_SetTextureColorMod(tex.texture, w.color.r, w.color.g, w.color.b);
    SDL_SetTextureAlphaMod(tex.texture, a8);
    if (rightAngle) {
        const bool sideways = q % 2 == 1;
        const float bw = sideways ? dh : dw, bh = sideways ? dw : dh;
        // Pixel-exact when the texture was painted at this size.
        const float rw = tex.exact ? float(tex.w) : bw, rh = tex.exact ? float(tex.h) : bh;
        SDL_FRect dst{std::round(cx - rw / 2), std::round(cy - rh / 2), rw, rh};
        SDL_RenderCopyF(mRenderer, tex.texture, nullptr, &dst);
    } else {
        // Turned pictures are painted turned (rotating textures in software is slow);
        // over the painting budget the texture is rotated this once.
        ArtCache::Result turned;
        if (!mirrored)
            turned = mCache.artTurned(name, int(std::lround(dw)), int(std::lround(dh)), angle);
        if (turned.texture) {
            SDL_SetTextureColorMod(turned.texture, w.color.r, w.color.g, w.color.b);
            SDL_SetTextureAlphaMod(turned.texture, a8);
            SDL_Rect dst{int(std::lround(cx - float(turned.w) / 2)),
                         int(std::lround(cy - float(turned.h) / 2)), turned.w, turned.h};
            SDL_RenderCopy(mRenderer, turned.texture, nullptr, &dst);
            return;
        }
        SDL_FRect dst{cx - dw / 2, cy - dh / 2, dw, dh};
        SDL_RenderCopyExF(mRenderer, tex.texture, nullptr, &dst, angle, nullptr,
                          mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    }
}

}  // namespace eng::sdl
