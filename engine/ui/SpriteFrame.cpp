/*
 * Pairs a texture with a rectangle in an autoreleased object that keepers must retain.
 */
#include "engine/ui/SpriteFrame.h"

#include "engine/ui/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    auto* f = new SpriteFrame(texture, rect);
    f->autorelease();
    return f;
}

}  // namespace engine
