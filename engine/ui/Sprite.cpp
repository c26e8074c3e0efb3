/*
 * Shows a texture or part of one, with every way of choosing a picture ending in the texture
 * pointer setter followed by setTextureRect. That setter also records the texture's own name, so
 * paths that know a file or frame name must write resourceName_ afterwards. The factories return
 * autoreleased sprites, or null when initialisation fails.
 */
#include "engine/ui/Sprite.h"

#include "engine/ui/SpriteFrame.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/TextureCache.h"

namespace engine {

namespace {
// Takes over the reference from new: a failed init releases it, a successful one hands it to the
// autorelease pool, so callers own nothing.
template <typename Init>
Sprite* make(Sprite* s, Init init) {
    if (!init(s)) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}
}  // namespace

Sprite* Sprite::create() {
    return make(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) return nullptr;
    Sprite* s = createWithSpriteFrame(frame);
    // Set last, because showing the frame has just stored the texture's name.
    if (s) s->resourceName_ = frameName;
    return s;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    return init() && setTexture(file);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture || !init()) return false;
    setTexture(texture);
    // The pointer setter leaves the old rectangle, empty on a new sprite, so the whole picture
    // must be selected here.
    setTextureRect(Rect(Vec2::zero(), texture->getContentSize()));
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::setTexture(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    // Leaving before any member is touched keeps the current picture when loading fails.
    if (!texture) return false;
    setTexture(texture);
    setTextureRect(Rect(Vec2::zero(), texture->getContentSize()));
    resourceName_ = file;
    return true;
}

// Null drops the texture and clears the name, while the rectangle and content size stay.
void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    if (texture)
        resourceName_ = texture->getName();
    else
        resourceName_.clear();
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    // Content size follows the rectangle, so a cropped sprite also shrinks as a node.
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect());
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) return false;
    setSpriteFrame(frame);
    resourceName_ = frameName;
    return true;
}

}  // namespace engine
