/*
 * Builds a slider from three child sprites and converts touches into a whole percentage. Every
 * change of value passes through setPercent, which clamps it and calls layout, the one place where
 * the sprites are positioned and the progress picture is cropped. The listener is called only on
 * the touch path.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Touch.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"

namespace engine {

Slider* Slider::create() {
    auto* s = new Slider();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool Slider::init() {
    if (!Widget::init()) return false;
    bar_ = Sprite::create();
    progress_ = Sprite::create();
    ball_ = Sprite::create();
    // The left-middle anchor pins both strips to x 0, so cropping progress shortens it from the
    // right.
    bar_->setAnchorPoint(Vec2(0.0f, 0.5f));
    progress_->setAnchorPoint(Vec2(0.0f, 0.5f));
    addChild(bar_, -3, kInternalTag);
    addChild(progress_, -2, kInternalTag);
    addChild(ball_, -1, kInternalTag);
    setTouchEnabled(true);
    return true;
}

bool Slider::loadBarTexture(const std::string& file) {
    if (!bar_->setTexture(file)) return false;
    // The bar picture sets the slider's size, which layout and the touch conversion both measure
    // against.
    setContentSize(bar_->getContentSize());
    layout();
    return true;
}

bool Slider::loadProgressBarTexture(const std::string& file) {
    if (!progress_->setTexture(file)) return false;
    layout();
    return true;
}

bool Slider::loadSlidBallTextureNormal(const std::string& file) {
    if (!ball_->setTexture(file)) return false;
    layout();
    return true;
}

void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, 100);
    layout();
}

void Slider::layout() {
    const Size& size = getContentSize();
    const float y = size.height * 0.5f;
    bar_->setPosition(0.0f, y);
    // Cropping starts from the texture's full size, not the current rectangle, so repeated calls
    // don't compound. A picture 200 wide at 25 percent shows its left 50.
    if (Texture2D* t = progress_->getTexture()) {
        const Size full = t->getContentSize();
        progress_->setTextureRect(Rect(0.0f, 0.0f, full.width * percent_ / 100.0f, full.height));
    }
    progress_->setPosition(0.0f, y);
    ball_->setPosition(size.width * percent_ / 100.0f, y);
}

void Slider::setPercentFromTouch(const Vec2& worldPoint) {
    const float width = getContentSize().width;
    // An unsized slider would divide by zero below. With width 150, x 50 gives 33.3 and rounds to
    // 33; x -15 gives -10, which setPercent clamps to 0.
    if (width <= 0.0f) return;
    const int before = percent_;
    const float x = convertToNodeSpace(worldPoint).x;
    setPercent(static_cast<int>(std::lround(x / width * 100.0f)));
    // Comparing after the clamp keeps a drag beyond either end silent. The retain keeps the slider
    // alive if the callback drops the last other reference.
    if (percent_ != before && callback_) {
        retain();
        callback_(this, EventType::ON_PERCENTAGE_CHANGED);
        release();
    }
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) return false;
    setPercentFromTouch(touch->getLocation());
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    setPercentFromTouch(touch->getLocation());
    Widget::onTouchMoved(touch, event);
}

}  // namespace engine
