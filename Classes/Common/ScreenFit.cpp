#include "Common/ScreenFit.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/ui/Label.h"

namespace {

// Room kept between a text and the screen's edge.
const float kMargin = 6.0f;

}  // namespace

void ScreenFit::keepInside(engine::Label* label, float layoutScale) {
    label->setScale(layoutScale);
    const float width = label->getContentSize().width;
    if (width <= 0.0f || layoutScale <= 0.0f) return;
    auto* director = engine::Director::getInstance();
    const float left = director->getVisibleOrigin().x + kMargin;
    const float right = left + director->getVisibleSize().width - 2.0f * kMargin;
    // The text's ends on the screen at the layout's scale, measured from where it is anchored.
    const engine::Vec2 start = label->convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
    const engine::Vec2 end = label->convertToWorldSpace(engine::Vec2(width, 0.0f));
    const engine::Vec2 anchor = label->convertToWorldSpace(label->getAnchorPointInPoints());
    float shrink = 1.0f;
    if (end.x > right && end.x > anchor.x) shrink = std::min(shrink, (right - anchor.x) / (end.x - anchor.x));
    if (start.x < left && start.x < anchor.x) shrink = std::min(shrink, (anchor.x - left) / (anchor.x - start.x));
    if (shrink < 1.0f) label->setScale(layoutScale * std::max(shrink, 0.0f));
}
