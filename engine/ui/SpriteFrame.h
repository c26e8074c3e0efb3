#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Texture2D;

// A rectangle of a texture, shown by a sprite.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }

private:
    SpriteFrame(Texture2D* texture, const Rect& rect) : texture_(texture), rect_(rect) {}
    RefPtr<Texture2D> texture_;
    Rect rect_;
};

}  // namespace engine
