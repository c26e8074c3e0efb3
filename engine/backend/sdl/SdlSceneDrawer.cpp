/*
 * Paints a node tree in two passes. collect walks the tree, turning transforms and clipping into a
 * flat list of items in paint order, which draw sorts by global z when some node uses one. covers_
 * then lists the pixels that opaque items surely fill, and the items are painted back to front
 * through place, which skips or trims what later covers hide. With a target surface, axis-aligned
 * pictures and text are blended by the software blitter; the rest goes through SDL's renderer,
 * which is flushed before each such copy to keep the order.
 */
#include "engine/backend/sdl/SdlSceneDrawer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/backend/sdl/SdlTextureCache.h"
#include "engine/backend/sdl/SdlView.h"
#include "engine/base/Log.h"
#include "engine/base/Node.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {

// Largest text raster; bigger labels are scaled up from it.
const int kMaxTextPixels = 512;

// True for scaling, mirroring and moving. A quarter turn fails the test, since its scale sits in b
// and c, and is drawn as triangles.
bool axisAligned(const AffineTransform& m) {
    return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
}

// Multiplies two bytes as fractions of 255, rounding to nearest: 255 with 255 stays 255, 128 with
// 128 gives 64.
uint8_t mul(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((a * b + 127) / 255);
}

SDL_Vertex vertex(const AffineTransform& m, float x, float y, SDL_Color color, float u, float v) {
    const Vec2 p = m.apply(Vec2(x, y));
    return SDL_Vertex{SDL_FPoint{p.x, p.y}, color, SDL_FPoint{u, v}};
}

// Where an axis-aligned transform puts a node-space rectangle on the output.
SDL_FRect outputRect(const Rect& local, const AffineTransform& m) {
    // A mirrored transform swaps the edges; min and fabs still give a positive size, so the
    // mirroring itself has to be asked of flipOf.
    const float x0 = m.a * local.getMinX() + m.tx;
    const float x1 = m.a * local.getMaxX() + m.tx;
    const float yTop = m.d * local.getMaxY() + m.ty;
    const float yBottom = m.d * local.getMinY() + m.ty;
    return SDL_FRect{std::min(x0, x1), std::min(yTop, yBottom), std::fabs(x1 - x0),
                     std::fabs(yBottom - yTop)};
}

SDL_Rect texelRect(const Rect& source) {
    return SDL_Rect{
        static_cast<int>(std::lround(source.getMinX())), static_cast<int>(std::lround(source.getMinY())),
        static_cast<int>(std::lround(source.size.width)), static_cast<int>(std::lround(source.size.height))};
}

// Whole numbers come out the same however the renderer rounds.
bool integral(float v) {
    return v == std::floor(v);
}

}  // namespace

// The pixels a rectangle surely fills, however the renderer rounds it to whole pixels.
SdlSceneDrawer::Clip SdlSceneDrawer::inner(const SDL_FRect& r) {
    // An x of 10.4 and a width of 5.8 give pixels 11 to 14: the left edge is rounded up, while the
    // right one is 10 + 5 = 15, as if corner and size were both truncated.
    const int x0 = static_cast<int>(std::ceil(r.x));
    const int y0 = static_cast<int>(std::ceil(r.y));
    const int x1 = static_cast<int>(std::floor(r.x) + std::floor(r.w));
    const int y1 = static_cast<int>(std::floor(r.y) + std::floor(r.h));
    return Clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Every pixel a rectangle may touch, with a pixel to spare for the renderer's rounding.
SdlSceneDrawer::Clip SdlSceneDrawer::outer(float minX, float minY, float maxX, float maxY) {
    // Edges at 10.4 and 15.2 give x0 = 9 and a width of 16 + 1 - 9 = 8, so pixels 9 to 16.
    const int x0 = static_cast<int>(std::floor(minX)) - 1;
    const int y0 = static_cast<int>(std::floor(minY)) - 1;
    return Clip{x0, y0, static_cast<int>(std::ceil(maxX)) + 1 - x0,
                static_cast<int>(std::ceil(maxY)) + 1 - y0};
}

SdlSceneDrawer::SdlSceneDrawer(SDL_Renderer* renderer, SdlTextureCache* textures, SdlTextCache* texts,
                               SDL_Surface* target)
    : renderer_(renderer), textures_(textures), texts_(texts), target_(target) {}

// Items hold plain pointers to nodes and pictures, so the tree must not change while this runs.
void SdlSceneDrawer::draw(Node* root, const SdlView& view, bool clear) {
    items_.clear();
    drawn_ = 0;
    const Clip whole{0, 0, view.getOutputWidth(), view.getOutputHeight()};
    if (root) collect(root, view.designToOutput(), whole);
    // The sort is skipped while every global z is 0. When it runs it has to be stable, because
    // nodes of equal z must keep their tree order.
    const bool layered = std::any_of(items_.begin(), items_.end(),
                                     [](const Item& i) { return i.node->getGlobalZOrder() != 0.0f; });
    if (layered) {
        std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            return a.node->getGlobalZOrder() < b.node->getGlobalZOrder();
        });
    }
    covers_.clear();
    for (size_t i = 0; i < items_.size(); ++i) {
        // Taken after the sort, since a cover is identified by its item's final place in the list.
        const Clip rect = coverOf(items_[i]);
        if (!rect.empty()) covers_.push_back({i, rect});
    }
    // Zero makes uncovered consult every cover, whichever item it belongs to. If together they
    // hide the whole output, the clear is saved.
    drawing_ = 0;
    if (clear && !uncovered(whole, true).empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    // The renderer's clip may have changed since current_ was recorded, so the first applyClip
    // must not trust it.
    clipSet_ = false;
    for (const Item& item : items_) {
        // One past the item's own index, so that neither its own cover nor an earlier one can hide
        // it: item 3 is tested against covers from item 4 on.
        drawing_ = static_cast<size_t>(&item - items_.data()) + 1;
        switch (item.kind) {
            case Kind::SPRITE: drawSprite(item, static_cast<const Sprite*>(item.node)); break;
            case Kind::LABEL: drawLabel(item, static_cast<const Label*>(item.node)); break;
            case Kind::PANEL: drawPanel(item, static_cast<const Panel*>(item.node)); break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Adds children with negative z, then the node itself, then the other children, which is the paint
// order. An invisible node drops its whole subtree. A node's own clipping applies to its children
// only; the node is kept under the clip it was given.
void SdlSceneDrawer::collect(Node* node, const AffineTransform& parentToOutput, const Clip& clip) {
    if (!node->isVisible()) return;
    const AffineTransform toOutput = node->getNodeToParentTransform().then(parentToOutput);

    // What this node cuts from its children.
    Clip pieces[4];
    int pieceCount = 1;
    pieces[0] = clip;
    if (auto* clipper = dynamic_cast<ClippingNode*>(node)) {
        const Clip hole = intersect(clip, toClip(toOutput.apply(clipper->getClippingRect())));
        if (!clipper->isInverted()) {
            pieces[0] = hole;
        } else if (!hole.empty()) {
            // Outside the hole: the bands above and below it, and beside it.
            pieceCount = 0;
            // For a clip of 100 by 100 at the origin and a hole at 20, 30 sized 40 by 10, the
            // bands are 100 by 30 above, 100 by 60 below from y 40, 20 by 10 on the left and 40 by
            // 10 on the right from x 60.
            const Clip bands[4] = {{clip.x, clip.y, clip.w, hole.y - clip.y},
                                   {clip.x, hole.y + hole.h, clip.w, clip.y + clip.h - hole.y - hole.h},
                                   {clip.x, hole.y, hole.x - clip.x, hole.h},
                                   {hole.x + hole.w, hole.y, clip.x + clip.w - hole.x - hole.w, hole.h}};
            for (const Clip& band : bands) {
                if (!band.empty()) pieces[pieceCount++] = band;
            }
        }
    } else if (auto* widget = dynamic_cast<Widget*>(node); widget && widget->isClippingEnabled()) {
        pieces[0] = intersect(clip, toClip(toOutput.apply(Rect(Vec2::zero(), node->getContentSize()))));
    }

    // A child that reaches into several bands is collected once for each. The bands do not
    // overlap, so no pixel of it is blended twice.
    for (int p = 0; p < pieceCount; ++p) collectChildren(node, toOutput, pieces[p], true);

    // Zero opacity leaves out this node alone; its children are still visited and judged by their
    // own displayed opacity.
    if (node->getDisplayedOpacity() > 0) {
        const Rect content(Vec2::zero(), node->getContentSize());
        if (auto* label = dynamic_cast<Label*>(node)) {
            if (!label->getLines().empty() && visible(content, toOutput, clip))
                items_.push_back({node, toOutput, clip, Kind::LABEL, nullptr});
        } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
            // The picture's address is kept until the item is painted, so the cache must not move
            // or drop the entry before then.
            if (sprite->getTexture() && visible(content, toOutput, clip))
                items_.push_back(
                    {node, toOutput, clip, Kind::SPRITE, &textures_->get(sprite->getTexture()->getPath())});
        } else if (auto* panel = dynamic_cast<Panel*>(node)) {
            if (panel->isBackGroundColorEnabled() && panel->getBackGroundColorOpacity() > 0 &&
                visible(content, toOutput, clip))
                items_.push_back({node, toOutput, clip, Kind::PANEL, nullptr});
        }
    }

    for (int p = 0; p < pieceCount; ++p) collectChildren(node, toOutput, pieces[p], false);
}

// Visits one half of the children: those with z below 0, or the rest. A child at z 0 belongs to
// the rest and so paints over its parent.
void SdlSceneDrawer::collectChildren(Node* node, const AffineTransform& toOutput, const Clip& clip, bool negative) {
    if (clip.empty()) return;
    for (Node* child : node->getChildren()) {
        const bool isNegative = child->getLocalZOrder() < 0;
        if (isNegative != negative) {
            if (negative) break;  // children are sorted by z: the negative ones come first
            continue;
        }
        collect(child, toOutput, clip);
    }
}

SdlSceneDrawer::Clip SdlSceneDrawer::intersect(const Clip& a, const Clip& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not meet give a size of 0, never a negative one.
    return Clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Rounds the edges and not the size, so rectangles sharing an edge still share it afterwards: 0 to
// 10.5 and 10.5 to 20 meet at 11, without gap or overlap.
SdlSceneDrawer::Clip SdlSceneDrawer::toClip(const Rect& r) {
    const int x0 = static_cast<int>(std::lround(r.getMinX()));
    const int y0 = static_cast<int>(std::lround(r.getMinY()));
    const int x1 = static_cast<int>(std::lround(r.getMaxX()));
    const int y1 = static_cast<int>(std::lround(r.getMaxY()));
    return Clip{x0, y0, x1 - x0, y1 - y0};
}

// Tests the box around the transformed rectangle, so a rotated one may pass although only its
// empty corners meet the clip. Merely touching an edge does not count as visible.
bool SdlSceneDrawer::visible(const Rect& local, const AffineTransform& toOutput, const Clip& clip) const {
    if (clip.empty() || local.size.width <= 0.0f || local.size.height <= 0.0f) return false;
    const Rect box = toOutput.apply(local);
    return box.getMaxX() > clip.x && box.getMinX() < clip.x + clip.w && box.getMaxY() > clip.y &&
           box.getMinY() < clip.y + clip.h;
}

// Gives the pixels this item surely hides, or an empty clip in any doubtful case. Too small a
// cover only costs some painting, while too large a one would leave holes where the items beneath
// were skipped.
SdlSceneDrawer::Clip SdlSceneDrawer::coverOf(const Item& item) {
    const AffineTransform& m = item.toOutput;
    if (!axisAligned(m) || item.node->getDisplayedOpacity() != 255) return Clip{};
    const Rect content(Vec2::zero(), item.node->getContentSize());
    if (item.kind == Kind::PANEL) {
        const auto* panel = static_cast<const Panel*>(item.node);
        if (panel->getBackGroundColorOpacity() != 255) return Clip{};
        return intersect(inner(outputRect(content, m)), item.clip);
    }
    // Labels never cover anything, as the background shows between their glyphs.
    if (item.kind != Kind::SPRITE) return Clip{};
    const auto* sprite = static_cast<const Sprite*>(item.node);
    const SdlTextureCache::Entry& picture = *item.picture;
    // The renderer's mirrored copies take another path: they are not counted on. Ours fill the
    // same pixels mirrored or not.
    if (!picture.opaque() || (!target_ && flipOf(content, m, sprite->isFlippedX()) != SDL_FLIP_NONE))
        return Clip{};
    // A rectangle reaching past the picture would be cut short, and so would what it covers.
    const SDL_Rect src = texelRect(sprite->getTextureRect());
    if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > picture.width ||
        src.y + src.h > picture.height)
        return Clip{};
    return intersect(inner(outputRect(content, m)), item.clip);
}

// Trims a piece by the covers drawn after it and returns what is left, empty when nothing shows. A
// cover at 0, 30 sized 100 by 40 cuts a piece at the origin of 100 by 50 down to 100 by 30. One
// pass is made and the result stays a single rectangle, so a cover across the middle takes nothing
// off; the answer may be larger than needed but does not lose a visible pixel.
SdlSceneDrawer::Clip SdlSceneDrawer::uncovered(const Clip& part, bool cuttable) const {
    Clip left = part;
    for (const Cover& cover : covers_) {
        if (cover.item < drawing_) continue;  // drawn before: this piece lies over it
        const Clip& c = cover.rect;
        const bool spansX = c.x <= left.x && c.x + c.w >= left.x + left.w;
        const bool spansY = c.y <= left.y && c.y + c.h >= left.y + left.h;
        if (spansX && spansY) return Clip{};
        // A piece that must not be cut is either hidden whole by a single cover or kept whole.
        if (!cuttable) continue;
        // A cover across the whole width or height takes its band off the piece.
        if (spansX && c.y <= left.y && c.y + c.h > left.y)
            left = Clip{left.x, c.y + c.h, left.w, left.y + left.h - c.y - c.h};
        else if (spansX && c.y < left.y + left.h && c.y + c.h >= left.y + left.h)
            left.h = c.y - left.y;
        else if (spansY && c.x <= left.x && c.x + c.w > left.x)
            left = Clip{c.x + c.w, left.y, left.x + left.w - c.x - c.w, left.h};
        else if (spansY && c.x < left.x + left.w && c.x + c.w >= left.x + left.w)
            left.w = c.x - left.x;
    }
    return left;
}

// Skips the SDL call when the clip is already set. current_ also serves drawCopy as the software
// blitter's clip, so each clip change while items are painted has to go through here.
void SdlSceneDrawer::applyClip(const Clip& clip) {
    if (clipSet_ && clip.x == current_.x && clip.y == current_.y && clip.w == current_.w && clip.h == current_.h)
        return;
    const SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
    SDL_RenderSetClipRect(renderer_, &r);
    current_ = clip;
    clipSet_ = true;
}

void SdlSceneDrawer::drawSprite(const Item& item, const Sprite* sprite) {
    SdlTextureCache::Entry& picture = *item.picture;
    if (!picture.usable()) return;
    const uint8_t alpha = sprite->getDisplayedOpacity();
    if (target_) {
        // Our copies take the opaque texels' fast path by themselves.
        Source from;
        from.pixels = picture.pixels;
        from.ink = &picture.ink;
        from.opaque = picture.core;
        from.ownSize = picture.ownSize;
        // The blitter works from the pixels; only the triangles of a rotated sprite need a
        // texture, so it is not asked for otherwise.
        if (!axisAligned(item.toOutput)) from.texture = textures_->texture(picture);
        drawQuad(item, from, sprite->getTextureRect(), Rect(Vec2::zero(), sprite->getContentSize()),
                 sprite->getDisplayedColor(), alpha, sprite->isFlippedX());
        return;
    }
    // Copying an opaque picture is much cheaper than blending it in software.
    const bool solid = picture.opaque() && alpha == 255;
    const Rect local(Vec2::zero(), sprite->getContentSize());
    // drawSplit paints its parts without tint or fade, so only a white, fully opaque sprite may
    // use it. When it declines, nothing has been drawn and the ordinary quad follows.
    if (!solid && picture.solid && alpha == 255 && sprite->getDisplayedColor() == Color3B(255, 255, 255) &&
        drawSplit(item, picture, sprite->getTextureRect(), local, sprite->isFlippedX()))
        return;
    // An explicit content size (a layout's "size") stretches the picture to it.
    Source from;
    from.texture = solid ? picture.solid : picture.texture;
    drawQuad(item, from, sprite->getTextureRect(), local, sprite->getDisplayedColor(), alpha,
             sprite->isFlippedX());
}

// Returns false only before anything is painted, so the caller can still draw the whole sprite.
// True means the sprite is dealt with, even if covers hid every part of it.
bool SdlSceneDrawer::drawSplit(const Item& item, const SdlTextureCache::Entry& picture, const Rect& source,
                               const Rect& local, bool flipX) {
    const AffineTransform& m = item.toOutput;
    if (!axisAligned(m) || flipOf(local, m, flipX) != SDL_FLIP_NONE) return false;
    const SDL_FRect dst = outputRect(local, m);
    const SDL_Rect src = texelRect(source);
    // Only a copy at the picture's own size, on whole pixels, puts each part where the whole
    // copy would.
    if (!integral(dst.x) || !integral(dst.y) || !integral(dst.w) || !integral(dst.h) ||
        std::lround(dst.w) != src.w || std::lround(dst.h) != src.h)
        return false;
    const Clip all{src.x, src.y, src.w, src.h};
    // The sprite may show only a section of the picture, so the core is cut to that section first.
    const Clip core = intersect(all, Clip{picture.core.x, picture.core.y, picture.core.w, picture.core.h});
    if (core.empty()) return false;
    // The bands around the opaque core are blended; the core is copied.
    const Clip parts[5] = {{all.x, all.y, all.w, core.y - all.y},
                           {all.x, core.y + core.h, all.w, all.y + all.h - core.y - core.h},
                           {all.x, core.y, core.x - all.x, core.h},
                           {core.x + core.w, core.y, all.x + all.w - core.x - core.w, core.h},
                           core};
    bool drawn = false;
    for (int i = 0; i < 5; ++i) {
        const Clip& t = parts[i];
        if (t.empty()) continue;
        // At this scale of 1 an offset in the picture equals the offset on the output: with src.x
        // at 10, a part starting at 14 goes 4 pixels right of dst.x.
        const SDL_FRect to{dst.x + static_cast<float>(t.x - src.x), dst.y + static_cast<float>(t.y - src.y),
                           static_cast<float>(t.w), static_cast<float>(t.h)};
        // Each part is tested against the covers by itself, so a hidden core can be left out while
        // a visible band is still drawn.
        if (!place(item, outer(to.x, to.y, to.x + to.w, to.y + to.h), true)) continue;
        SDL_Texture* texture = i < 4 ? picture.texture : picture.solid;
        // The modulation stays on a texture between draws, so what an earlier sprite set has to be
        // undone.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        const SDL_Rect from{t.x, t.y, t.w, t.h};
        SDL_RenderCopyF(renderer_, texture, &from, &to);
        drawn = true;
    }
    // The parts count as one drawn item.
    if (drawn) ++drawn_;
    return true;
}

void SdlSceneDrawer::drawLabel(const Item& item, const Label* label) {
    const AffineTransform& m = item.toOutput;
    const float size = label->getFontSize();
    const float lineHeight = label->getLineHeight();
    const Size& box = label->getContentSize();
    // Rasterise at the size the text covers on the output, so it stays sharp when scaled.
    const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    // The lower bound of 1 also keeps the division below away from zero.
    const int pixels = std::clamp(static_cast<int>(std::lround(size * scale)), 1, kMaxTextPixels);
    const float pointsPerPixel = size / pixels;
    const Color4B& text = label->getTextColor();
    const Color3B& shown = label->getDisplayedColor();
    // The text's own colour is tinted by the colour displayed for the node, channel by channel;
    // the opacities multiply in the same way.
    const Color3B color(mul(text.r, shown.r), mul(text.g, shown.g), mul(text.b, shown.b));
    const uint8_t alpha = mul(text.a, label->getDisplayedOpacity());
    if (alpha == 0) return;

    // A raster drawn at its own size on whole pixels stays as sharp as it was rendered; that
    // needs an upright, unmirrored, evenly scaled label whose raster is at its output size.
    const bool upright = axisAligned(m) && m.a > 0.0f && m.d < 0.0f && std::fabs(m.a + m.d) <= 1e-4f * m.a &&
                         pixels == std::lround(size * scale);
    const std::vector<std::string>& lines = label->getLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        // An empty line draws nothing but still takes its height, because top is worked out from
        // i.
        if (lines[i].empty()) continue;
        SdlTextCache::Line& line = texts_->get(label->getFontName(), pixels, lines[i]);
        if (line.width <= 0 || line.height <= 0) continue;
        const float measured = line.unitWidth * size;
        // Hinting can make the raster a little wider or taller than measured: never leave the box.
        float w = line.width * pointsPerPixel;
        // A measured width of 0 sets no limit, which leaves the raster's own width.
        if (measured > 0.0f) w = std::min(w, measured);
        const float h = std::min(line.height * pointsPerPixel, lineHeight);
        // Alignment uses the measured width and not the raster's, so hinting does not shift a
        // centred or right-aligned line.
        float x = 0.0f;
        if (label->getHorizontalAlignment() == TextHAlignment::CENTER) x = (box.width - measured) * 0.5f;
        else if (label->getHorizontalAlignment() == TextHAlignment::RIGHT) x = box.width - measured;
        const float top = box.height - static_cast<float>(i) * lineHeight;
        const Rect local(x, top - h, w, h);
        if (!visible(local, m, item.clip)) continue;
        Source from;
        from.pixels = line.pixels;
        from.ink = &line.ink;
        // The blitter needs only the pixels, so a texture is asked for just when the renderer or
        // the triangles will draw the line.
        if (!target_ || !axisAligned(m)) from.texture = texts_->texture(line);
        if (upright) {
            // The raster's own pixels from the box's rounded corner, cut where the box ends.
            const SDL_FRect out = outputRect(local, m);
            const float x0 = std::round(out.x);
            const float y0 = std::round(out.y);
            // The far edge is rounded by itself: for out.x 10.4 and out.w 20.3 the line runs from
            // 10 to 31, so a raster 22 wide is cut to 21 and not squeezed.
            const float cw = std::min(static_cast<float>(line.width), std::round(out.x + out.w) - x0);
            const float ch = std::min(static_cast<float>(line.height), std::round(out.y + out.h) - y0);
            if (cw <= 0.0f || ch <= 0.0f) continue;
            drawCopy(item, from, SDL_Rect{0, 0, static_cast<int>(cw), static_cast<int>(ch)},
                     SDL_FRect{x0, y0, cw, ch}, color, alpha, SDL_FLIP_NONE);
            continue;
        }
        // Otherwise the whole raster is stretched into the line's rectangle, as for text above the
        // largest raster, or turned with the label.
        drawQuad(item, from,
                 Rect(0.0f, 0.0f, static_cast<float>(line.width), static_cast<float>(line.height)), local,
                 color, alpha, false);
    }
}

void SdlSceneDrawer::drawPanel(const Item& item, const Panel* panel) {
    fillQuad(item, Rect(Vec2::zero(), panel->getContentSize()), panel->getBackGroundColor(),
             mul(panel->getBackGroundColorOpacity(), panel->getDisplayedOpacity()));
}

// An ordinary node has a above 0 and d below 0 and needs no flip. Two mirrorings cancel out: a
// negative a together with flipX gives none.
int SdlSceneDrawer::flipOf(const Rect& local, const AffineTransform& m, bool flipX) {
    int flip = SDL_FLIP_NONE;
    if ((m.a * local.size.width < 0.0f) != flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (m.d * local.size.height > 0.0f) flip |= SDL_FLIP_VERTICAL;  // the output's y runs down
    return flip;
}

// Takes the extremes of all four corners, since after a rotation any of them can be the outermost.
SdlSceneDrawer::Clip SdlSceneDrawer::bounds(const SDL_Vertex (&v)[4]) {
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (const SDL_Vertex& p : v) {
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
        minY = std::min(minY, p.position.y);
        maxY = std::max(maxY, p.position.y);
    }
    return outer(minX, minY, maxX, maxY);
}

// Each item's draw passes here right before painting: false means nothing would show and the
// caller must skip it, true leaves the right clip set. A piece that must not be cut keeps the
// item's full clip, even where covers hide some of it.
bool SdlSceneDrawer::place(const Item& item, const Clip& bounds, bool cuttable) {
    const Clip part = uncovered(intersect(bounds, item.clip), cuttable);
    if (part.empty()) return false;
    applyClip(cuttable ? part : item.clip);
    return true;
}

// Paints one axis-aligned picture, through the software blitter when there are a target and
// pixels, else through the renderer. dst always has a positive size, so mirroring arrives in flip.
void SdlSceneDrawer::drawCopy(const Item& item, const Source& from, const SDL_Rect& src, const SDL_FRect& dst,
                              const Color3B& color, uint8_t alpha, int flip) {
    if (target_ && from.pixels) {
        // Our copies are cut by a clip without moving any texel.
        if (!place(item, outer(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h), true)) return;
        // SDL queues its drawing: what it still holds goes under this copy.
        if (SDL_RenderFlush(renderer_) != 0) {
            Log::error("sdl: cannot draw what was queued: %s", SDL_GetError());
            return;
        }
        ++drawn_;
        // SDL's renderer truncates the rectangle's corner and size to whole pixels.
        const SdlSoftBlit::Box to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                                  static_cast<int>(dst.h)};
        SdlSoftBlit::Paint paint;
        paint.r = color.r;
        paint.g = color.g;
        paint.b = color.b;
        paint.alpha = alpha;
        paint.flipX = (flip & SDL_FLIP_HORIZONTAL) != 0;
        paint.flipY = (flip & SDL_FLIP_VERTICAL) != 0;
        paint.opaque = SdlSoftBlit::Box{from.opaque.x, from.opaque.y, from.opaque.w, from.opaque.h};
        paint.ownSize = from.ownSize;
        // The surface's pitch counts bytes while its pixels are handed over as 32-bit words, hence
        // the division by 4. current_ is the clip place has just set.
        blitter_.copy(SdlTextureCache::texelsOf(from.pixels, from.ink),
                      SdlSoftBlit::Box{src.x, src.y, src.w, src.h},
                      {static_cast<uint32_t*>(target_->pixels), target_->pitch / 4, target_->w, target_->h}, to,
                      SdlSoftBlit::Box{current_.x, current_.y, current_.w, current_.h}, paint);
        return;
    }
    if (!from.texture) return;
    // Only a plain copy at the picture's own size is cut by a clip without changing what
    // shows elsewhere: a scaled copy would sample other texels.
    const bool cuttable = flip == SDL_FLIP_NONE && integral(dst.w) && integral(dst.h) &&
                          std::lround(dst.w) == src.w && std::lround(dst.h) == src.h;
    if (!place(item, outer(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h), cuttable)) return;
    ++drawn_;
    // Set before every copy, because the cached texture may still carry the tint and alpha of its
    // last use.
    SDL_SetTextureColorMod(from.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(from.texture, alpha);
    SDL_RenderCopyExF(renderer_, from.texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlSceneDrawer::drawQuad(const Item& item, const Source& from, const Rect& source, const Rect& local,
                              const Color3B& color, uint8_t alpha, bool flipX) {
    const AffineTransform& m = item.toOutput;
    if (axisAligned(m)) {
        drawCopy(item, from, texelRect(source), outputRect(local, m), color, alpha, flipOf(local, m, flipX));
        return;
    }
    SDL_Texture* texture = from.texture;
    if (!texture) return;
    // Rotated or skewed: two textured triangles, the colour carried by the vertices.
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // Rules out a division by zero below, including when the query failed and left both sizes at
    // 0.
    if (tw <= 0 || th <= 0) return;
    // Texture coordinates are fractions of the whole texture: columns 32 to 64 of a texture 128
    // wide become 0.25 to 0.5.
    float u0 = source.getMinX() / tw;
    float u1 = source.getMaxX() / tw;
    const float v0 = source.getMinY() / th;
    const float v1 = source.getMaxY() / th;
    // Only the sprite's own flip needs the swap; mirroring in the transform is already in the
    // corner positions.
    if (flipX) std::swap(u0, u1);
    const SDL_Color c{color.r, color.g, color.b, alpha};
    // The picture's top row, v0, goes with the largest local y, because texture rows run down
    // while node space runs up.
    const SDL_Vertex v[4] = {vertex(m, local.getMinX(), local.getMaxY(), c, u0, v0),
                             vertex(m, local.getMaxX(), local.getMaxY(), c, u1, v0),
                             vertex(m, local.getMaxX(), local.getMinY(), c, u1, v1),
                             vertex(m, local.getMinX(), local.getMinY(), c, u0, v1)};
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    // Triangles are never trimmed, so they are skipped only when one cover hides their whole
    // bounding box.
    if (!place(item, bounds(v), false)) return;
    ++drawn_;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
}

void SdlSceneDrawer::fillQuad(const Item& item, const Rect& local, const Color3B& color, uint8_t alpha) {
    const AffineTransform& m = item.toOutput;
    if (axisAligned(m)) {
        const Rect box = m.apply(local);
        const SDL_FRect dst{box.getMinX(), box.getMinY(), box.size.width, box.size.height};
        // A plain fill has no texels that could shift, so it may be cut to whatever part is left.
        if (!place(item, outer(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h), true)) return;
        ++drawn_;
        // SDL heeds the colour's alpha in a fill only while blending is on, so a translucent panel
        // depends on this mode.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, alpha);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    const SDL_Color c{color.r, color.g, color.b, alpha};
    const SDL_Vertex v[4] = {vertex(m, local.getMinX(), local.getMaxY(), c, 0, 0),
                             vertex(m, local.getMaxX(), local.getMaxY(), c, 0, 0),
                             vertex(m, local.getMaxX(), local.getMinY(), c, 0, 0),
                             vertex(m, local.getMinX(), local.getMinY(), c, 0, 0)};
    // The two triangles share the diagonal from corner 0 to corner 2 and together fill the quad.
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    if (!place(item, bounds(v), false)) return;
    ++drawn_;
    SDL_RenderGeometry(renderer_, nullptr, v, 4, kIndices, 6);
}

}  // namespace engine
