#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color3B.h"
#include "engine/base/Rect.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Label;
class Node;
class Panel;
class SdlTextCache;
class SdlTextureCache;
class SdlView;
class Sprite;

// Draws a node tree: sprites (whole pictures, rectangles and atlas frames), labels and panel
// backgrounds, with each node's transform, displayed colour and opacity, cut by clipping nodes
// and clipping widgets. The tree is first collected in draw order (negative z before the
// parent, then stably by global z-order), each piece with its clip rectangle.
class SdlSceneDrawer {
public:
    SdlSceneDrawer(SDL_Renderer* renderer, SdlTextureCache* textures, SdlTextCache* texts);

    // `clear`: the frame starts black, unless its first piece is an opaque picture covering the
    // whole output anyway.
    void draw(Node* root, const SdlView& view, bool clear);
    // Pieces drawn by the last draw (culled ones not counted).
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
    };

    void collect(Node* node, const AffineTransform& parentToOutput, const Clip& clip);
    void collectChildren(Node* node, const AffineTransform& toOutput, const Clip& clip, bool negative);
    static Clip intersect(const Clip& a, const Clip& b);
    static Clip toClip(const Rect& outputRect);
    bool visible(const Rect& local, const AffineTransform& toOutput, const Clip& clip) const;
    // True when the piece replaces every output pixel without blending.
    bool coversOutput(const Item& item, const Clip& whole);

    void drawSprite(const Item& item, const Sprite* sprite);
    void drawLabel(const Item& item, const Label* label);
    void drawPanel(const Item& item, const Panel* panel);
    // A texture rectangle (pixels, top-left origin) onto a node-space rectangle, in the
    // texture's own blend mode.
    void drawQuad(SDL_Texture* texture, const Rect& source, const Rect& local,
                  const AffineTransform& toOutput, const Color3B& color, uint8_t alpha, bool flipX);
    void fillQuad(const Rect& local, const AffineTransform& toOutput, const Color3B& color, uint8_t alpha);
    void applyClip(const Clip& clip);

    SDL_Renderer* renderer_;
    SdlTextureCache* textures_;
    SdlTextCache* texts_;
    std::vector<Item> items_;
    Clip current_;
    bool clipSet_ = false;
    size_t drawn_ = 0;
};

}  // namespace engine
