/*
 * Builds the boss button from its layout and switches it between locked and unlocked. showProgress
 * compares the floor reached with the floor count, then either disables the button or enables it
 * and restarts its loop. animation_ records which loop is running, and startAnimation does nothing
 * until stopAnimation has reset that record.
 */
#include "Csb/SceneBattle/PartsBossButton.h"

#include <cstdio>

#include "Common/GameAssert.h"
#include "Csb/SceneBattle/PartsBossButtonReader.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Button.h"

PartsBossButton* PartsBossButton::create() {
    auto* b = new PartsBossButton();
    if (!b->init()) {
        b->release();
        return nullptr;
    }
    b->autorelease();
    return b;
}

PartsBossButton* PartsBossButton::createNode() {
    PartsBossButtonReader::registerReader();
    auto* b = dynamic_cast<PartsBossButton*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
    if (!b) GAME_ASSERT_REPORT();
    return b;
}

void PartsBossButton::onAssignMemberVariable() {
    PartsAnimationButton::onAssignMemberVariable();
    picture_ = getChildByName("btn_boss_1");
    pictureGlow_ = getChildByName("btn_boss_1_0");
    if (!button || !picture_ || !pictureGlow_) GAME_ASSERT_REPORT();
}

void PartsBossButton::setEnable(bool enable) {
    PartsAnimationButton::setEnabled(enable);
}

bool PartsBossButton::getEnable() const {
    return button && button->isEnabled();
}

void PartsBossButton::startAnimation(int n) {
    if (animation_ != kNoAnimation) return;
    if (picture_) picture_->setVisible(true);
    if (pictureGlow_) pictureGlow_->setVisible(true);
    char name[32];
    snprintf(name, sizeof name, "animation%d", n);
    PartsAnimationButton::startAnimation(kLayoutFile, name, true);
    animation_ = n;
}

void PartsBossButton::stopAnimation() {
    stopAllActions();
    animation_ = kNoAnimation;
}

// With a count of 5, floor 4 gives false and floor 5 gives true.
bool PartsBossButton::isUnlocked(int floor, int floorCount) {
    return floor >= floorCount;
}

void PartsBossButton::showProgress(int floor, int floorCount, bool requested) {
    if (!isUnlocked(floor, floorCount)) {
        setEnable(false);
        return;
    }
    setEnable(true);
    // startAnimation returns early while a loop is recorded, so without this stop the idle loop
    // would never give way to the requested one.
    stopAnimation();
    startAnimation(requested ? kAnimationRequested : kAnimationIdle);
}
