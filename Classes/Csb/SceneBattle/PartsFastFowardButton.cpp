/*
 * Steps the time scale of the director's scheduler on each tap and shows it as the button's title.
 * The button keeps no speed of its own: stepSpeed reads the scheduler, puts the value through
 * nextSpeed and writes it back, and showSpeed reads it again for the text.
 */
#include "Csb/SceneBattle/PartsFastFowardButton.h"

#include <cmath>
#include <cstdio>

#include "Common/GameAssert.h"
#include "Csb/SceneBattle/PartsFastFowardButtonReader.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Button.h"

PartsFastFowardButton* PartsFastFowardButton::create() {
    auto* b = new PartsFastFowardButton();
    if (!b->init()) {
        b->release();
        return nullptr;
    }
    b->autorelease();
    return b;
}

PartsFastFowardButton* PartsFastFowardButton::createNode() {
    PartsFastFowardButtonReader::registerReader();
    auto* b = dynamic_cast<PartsFastFowardButton*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
    if (!b) GAME_ASSERT_REPORT();
    return b;
}

void PartsFastFowardButton::onAssignMemberVariable() {
    btn_ = dynamic_cast<engine::Button*>(getChildByName("_btn"));
    if (!btn_) GAME_ASSERT_REPORT();
}

void PartsFastFowardButton::onEnter() {
    Node::onEnter();
    setVisible(false);
    if (!btn_) return;
    btn_->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType type) {
        // Only the end of a touch counts, so one tap gives one step.
        if (type == engine::Widget::TouchEventType::ENDED) stepSpeed();
    });
    showSpeed();
}

float PartsFastFowardButton::nextSpeed(float current) {
    // The negated comparison also sends NaN back to 1; 5 and above wrap round.
    if (!(current >= kMinSpeed) || current >= kMaxSpeed) return kMinSpeed;
    // Dropping the fraction first puts odd speeds back on whole steps: 2.5 gives 3 and 4.9 gives
    // 5, so the maximum is not passed.
    return std::floor(current) + kSpeedStep;
}

void PartsFastFowardButton::stepSpeed() {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->setTimeScale(nextSpeed(scheduler->getTimeScale()));
    showSpeed();
}

void PartsFastFowardButton::showSpeed() {
    if (!btn_) return;
    char text[32];
    snprintf(text, sizeof text, "x%.1f", engine::Director::getInstance()->getScheduler()->getTimeScale());
    btn_->setTitleText(text);
}
