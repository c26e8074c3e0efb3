/*
 * Collects texts and then, once, builds a clipping window around a node of stacked labels and
 * animates that node. All texts must be pushed before show, because the labels are made there and
 * later texts get none. When the animation ends the widget takes itself off its parent, so an
 * owner must not count on it staying alive.
 */
#include "Csb/SceneBattle/PartsAbilityLogLabel.h"

#include <algorithm>

#include "Common/GameAssert.h"
#include "engine/base/Actions.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"

PartsAbilityLogLabel* PartsAbilityLogLabel::create() {
    auto* l = new PartsAbilityLogLabel();
    if (!l->init()) {
        l->release();
        return nullptr;
    }
    l->autorelease();
    return l;
}

void PartsAbilityLogLabel::push(const std::string& text) {
    if (!text.empty()) texts_.push_back(text);
}

void PartsAbilityLogLabel::show(const engine::Color3B& colour) {
    // A second call would build another window and start a second removal, so it is reported and
    // ignored.
    if (shown_) {
        GAME_ASSERT_REPORT();
        return;
    }
    shown_ = true;

    engine::Node* inner = engine::Node::create();
    inner->setName(kInnerName);
    float width = 0.0f;
    float height = 0.0f;
    float lineHeight = 0.0f;
    // From the last text up, so that the first one ends on top.
    for (auto it = texts_.rbegin(); it != texts_.rend(); ++it) {
        engine::Label* label = engine::Label::createWithBMFont(kFont, *it);
        label->setScale(kTextScale);
        label->setColor(colour);
        label->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        label->setPosition(0.0f, height);
        inner->addChild(label);
        // The content size does not include the label's scale, so it is multiplied in here to
        // stack the lines without gaps.
        const float h = label->getContentSize().height * kTextScale;
        width = std::max(width, label->getContentSize().width * kTextScale);
        lineHeight = std::max(lineHeight, h);
        height += h;
    }

    const int lines = std::min(static_cast<int>(texts_.size()), kVisibleLines);
    engine::Panel* clip = engine::Panel::create();
    clip->setName(kClipName);
    clip->setClippingEnabled(true);
    clip->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    clip->setContentSize(engine::Size(width, lineHeight * static_cast<float>(lines)));
    // The panel is anchored at its left edge; moving it back by half its width centres it on this
    // node.
    clip->setPosition(-width * 0.5f, 0.0f);
    addChild(clip);

    // More lines than the window holds: the first ones start at its top, the rest below it.
    const float window = lineHeight * static_cast<float>(kVisibleLines);
    // Five lines of 20 make a height of 100 against a window of 60, so the node starts at -40 and
    // its top line ends at 60.
    inner->setPosition(0.0f, height > window ? window - height : 0.0f);
    inner->setScale(1.0f, 0.0f);
    clip->addChild(inner);

    auto* scrollOneLine =
        engine::Sequence::create(engine::MoveBy::create(kScrollTime, engine::Vec2(0.0f, lineHeight)),
                                 engine::DelayTime::create(kScrollPause));
    // Runs 0.5 + 0.3 + 3 * (0.15 + 0.1) = 1.55 seconds in all. With no texts the empty window
    // still runs this and removes itself.
    inner->runAction(engine::Sequence::create(engine::ScaleTo::create(kOpenTime, 1.0f, 1.0f),
                                              engine::DelayTime::create(kOpenPause),
                                              engine::Repeat::create(scrollOneLine, kVisibleLines),
                                              engine::CallFunc::create([this] { removeFromParent(); })));
}
