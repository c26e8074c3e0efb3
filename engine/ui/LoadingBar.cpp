/*
 * Shows part of a bar picture by cutting the sprite's texture rectangle to the percentage.
 * Picture, percentage and direction can be set in any order, as each change runs updateBar, which
 * works everything out again from the full texture.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"

namespace engine {

LoadingBar* LoadingBar::create() {
    auto* b = new LoadingBar();
    if (!b->init()) {
        b->release();
        return nullptr;
    }
    b->autorelease();
    return b;
}

LoadingBar* LoadingBar::create(const std::string& image, float percent) {
    LoadingBar* b = create();
    if (!b || !b->loadTexture(image)) return nullptr;
    b->setPercent(percent);
    return b;
}

bool LoadingBar::init() {
    if (!Widget::init()) return false;
    renderer_ = Sprite::create();
    // With this anchor updateBar can place the cut part by its left edge.
    renderer_->setAnchorPoint(Vec2(0.0f, 0.0f));
    addChild(renderer_, -1, kInternalTag);
    return true;
}

bool LoadingBar::loadTexture(const std::string& image) {
    if (!renderer_->setTexture(image)) return false;
    // The texture's size is used because the sprite may show only a part.
    setContentSize(renderer_->getTexture()->getContentSize());
    updateBar();
    return true;
}

void LoadingBar::setPercent(float percent) {
    percent_ = std::clamp(percent, 0.0f, 100.0f);
    updateBar();
}

void LoadingBar::setDirection(Direction direction) {
    direction_ = direction;
    updateBar();
}

void LoadingBar::updateBar() {
    Texture2D* t = renderer_->getTexture();
    if (!t) return;
    const Size full = t->getContentSize();
    const float w = full.width * percent_ / 100.0f;
    // The shown part is the left (or right) share of the picture, drawn where it belongs.
    const float x = direction_ == Direction::LEFT ? 0.0f : full.width - w;
    // For a 200 wide picture at 25, w is 50; from the right, x is 150 both in the picture and on
    // the bar.
    renderer_->setTextureRect(Rect(x, 0.0f, w, full.height));
    renderer_->setPosition(x, 0.0f);
}

}  // namespace engine
