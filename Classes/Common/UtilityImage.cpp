/*
 * Points a sprite at another picture, taken from the sprite frame cache or loaded through the
 * texture cache. The lookup comes before the sprite is touched.
 */
#include "Common/GameAssert.h"
#include "Common/Utility.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/TextureCache.h"

void Utility::setImage(engine::Sprite* sprite, const std::string& name, kResType kind) {
    if (!sprite) {
        GAME_ASSERT_REPORT();
        return;
    }
    if (kind == kResTypePlist) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (frame) sprite->setSpriteFrame(name);
        return;
    }
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(name);
    if (!texture) return;
    sprite->setTexture(texture);
    // Shows the whole new picture; the previous one may have had another size.
    sprite->setTextureRect(engine::Rect(engine::Vec2::zero(), texture->getContentSize()));
}
