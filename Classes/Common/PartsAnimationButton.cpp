/*
 * Ties a layout's button and label to one node and passes taps on to its owner.
 * onAssignMemberVariable() has to run before onEnter(), which attaches the touch handler to the
 * button found there. A missing button is reported, while a missing label just makes setText() do
 * nothing.
 */
#include "Common/PartsAnimationButton.h"

#include "Common/GameAssert.h"
#include "engine/loader/ActionTimeline.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

PartsAnimationButton* PartsAnimationButton::create() {
    auto* p = new PartsAnimationButton();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

void PartsAnimationButton::onAssignMemberVariable() {
    // A child that is missing or of another type leaves null here, which the later methods check.
    button = dynamic_cast<engine::Button*>(getChildByName("button"));
    label = dynamic_cast<engine::Label*>(getChildByName("label"));
}

void PartsAnimationButton::onEnter() {
    Node::onEnter();
    if (!button) {
        GAME_ASSERT_REPORT();
        return;
    }
    // `callback` is read at the moment of the tap, so the owner may set or replace it after the
    // node has entered.
    button->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType type) {
        if (type == engine::Widget::TouchEventType::ENDED && callback) callback();
    });
}

void PartsAnimationButton::startAnimation(const std::string& file, const std::string& name, bool loop) {
    // Comes before loading, so a file that fails to load leaves the node with no action running.
    stopAllActions();
    engine::ActionTimeline* timeline = engine::LayoutLoader::getInstance()->createTimeline(file);
    if (!timeline) {
        GAME_ASSERT_REPORT();
        return;
    }
    runAction(timeline);
    if (!timeline->play(name, loop)) GAME_ASSERT_REPORT();
}

void PartsAnimationButton::setText(const std::string& text) {
    if (label) label->setString(text);
}

void PartsAnimationButton::setEnabled(bool enabled) {
    if (!button) {
        GAME_ASSERT_REPORT();
        return;
    }
    button->setEnabled(enabled);
}
