#pragma once

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/SdlSoftBlit.h"
#include "engine/backend/sdl/SdlTextureCache.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Color3B.h"
#include "engine/base/Rect.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class Label;
class Node;
class Panel;
class SdlTextCache;
class SdlView;
class Sprite;

// Draws a node tree: sprites (whole pictures, rectangles and atlas frames), labels and panel
// backgrounds, with each node's transform, displayed colour and opacity, cut by clipping nodes
// and clipping widgets. The tree is first collected in draw order (negative z before the
// parent, then stably by global z-order), each piece with its clip rectangle. What an opaque
// piece drawn later overwrites is not drawn at all.
class SdlSceneDrawer {
public:
    // `target`: the software renderer's own surface (RGB888), or null. With one, the drawer
    // copies axis-aligned pictures and texts into it itself, from caches that keep their pixels:
    // SDL's scaled and mirrored software copies are several times slower.
    SdlSceneDrawer(SDL_Renderer* renderer, SdlTextureCache* textures, SdlTextCache* texts,
                   SDL_Surface* target = nullptr);

    // `clear`: the frame starts black, unless opaque pieces cover the whole output anyway.
    void draw(Node* root, const SdlView& view, bool clear);
    // Pieces drawn by the last draw (culled and hidden ones not counted).
    size_t getLastDrawCount() const { return drawn_; }

private:
    struct Clip {
        int x = 0, y = 0, w = 0, h = 0;
        bool empty() const { return w <= 0 || h <= 0; }
    };
    enum class Kind : uint8_t { SPRITE, LABEL, PANEL };
    struct Item {
        Node* node;
        AffineTransform toOutput;
        Clip clip;
        Kind kind;
        SdlTextureCache::Entry* picture;  // a sprite's, looked up once per draw
    };
    // What a quad copies: the renderer's texture, or (with a target) the texels themselves.
    struct Source {
        SDL_Texture* texture = nullptr;  // needed only when the renderer draws the quad
        SDL_Surface* pixels = nullptr;
        const std::vector<SdlSoftBlit::Span>* ink = nullptr;  // the pixels' rows' ink
        SdlTextureCache::Texels opaque;  // texels known to be fully opaque
        SdlSoftBlit::OwnSizeBlend ownSize = SdlSoftBlit::OwnSizeBlend::FROM_ARGB;
    };
    // Output pixels that the item at index `item` overwrites with opaque texels or colour.
    struct Cover {
        size_t item;
        Clip rect;
    };

    void collect(Node* node, const AffineTransform& parentToOutput, const Clip& clip);
    void collectChildren(Node* node, const AffineTransform& toOutput, const Clip& clip, bool negative);
    static Clip intersect(const Clip& a, const Clip& b);
    static Clip toClip(const Rect& outputRect);
    bool visible(const Rect& local, const AffineTransform& toOutput, const Clip& clip) const;
    static Clip inner(const SDL_FRect& r);
    static Clip outer(float minX, float minY, float maxX, float maxY);
    static Clip bounds(const SDL_Vertex (&v)[4]);
    // SDL_RendererFlip bits for copying onto `local` through `toOutput`.
    static int flipOf(const Rect& local, const AffineTransform& toOutput, bool flipX);

    // What the item surely paints over with opaque texels or colour; empty for most.
    Clip coverOf(const Item& item);
    // The part of `part` not covered by pieces after the one being drawn; empty when hidden.
    // `cuttable`: covers taking a band off an edge shorten the part too.
    Clip uncovered(const Clip& part, bool cuttable) const;
    // Sets the clip for a quad within `bounds` of the item being drawn; false when it is hidden.
    // `cuttable`: the quad is a copy at its own size or a fill, which a narrower clip only cuts.
    bool place(const Item& item, const Clip& bounds, bool cuttable);

    void drawSprite(const Item& item, const Sprite* sprite);
    // A picture with an opaque core, at its own size: the core copied, the rest around it
    // blended. False when the draw is not such a copy.
    bool drawSplit(const Item& item, const SdlTextureCache::Entry& picture, const Rect& source,
                   const Rect& local, bool flipX);
    void drawLabel(const Item& item, const Label* label);
    void drawPanel(const Item& item, const Panel* panel);
    // A texture rectangle (pixels, top-left origin) onto a rectangle of the item's node space,
    // in the texture's own blend mode.
    void drawQuad(const Item& item, const Source& from, const Rect& source, const Rect& local,
                  const Color3B& color, uint8_t alpha, bool flipX);
    // Texels onto an output rectangle as SDL's renderer copies them (`flip`: SDL_RendererFlip
    // bits); with a target, by our own blitter.
    void drawCopy(const Item& item, const Source& from, const SDL_Rect& src, const SDL_FRect& dst,
                  const Color3B& color, uint8_t alpha, int flip);
    void fillQuad(const Item& item, const Rect& local, const Color3B& color, uint8_t alpha);
    void applyClip(const Clip& clip);

    SDL_Renderer* renderer_;
    SdlTextureCache* textures_;
    SdlTextCache* texts_;
    SDL_Surface* target_;
    SdlSoftBlit blitter_;
    std::vector<Item> items_;
    std::vector<Cover> covers_;
    size_t drawing_ = 0;  // covers of items below this index are not in front of the piece being drawn
    Clip current_;
    bool clipSet_ = false;
    size_t drawn_ = 0;
};

}  // namespace engine
