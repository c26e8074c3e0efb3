/*
 * Shows the stage name on a frame sized to fit it and opens the quest select on a tap.
 * setStageName needs the children found by onAssignMemberVariable, and onEnter hooks up the tap.
 * The opener set through setQuestSelectOpener is static, so it applies to all stage buttons.
 */
#include "Csb/SceneBattle/PartsStageButton.h"

#include "Common/GameAssert.h"
#include "Common/SettingsKeys.h"
#include "Csb/SceneBattle/PartsStageButtonReader.h"
#include "Csb/SceneQuest/SceneQuest.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

PartsStageButton* PartsStageButton::create() {
    auto* b = new PartsStageButton();
    if (!b->init()) {
        b->release();
        return nullptr;
    }
    b->autorelease();
    return b;
}

PartsStageButton* PartsStageButton::createNode() {
    PartsStageButtonReader::registerReader();
    auto* b = dynamic_cast<PartsStageButton*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
    if (!b) GAME_ASSERT_REPORT();
    return b;
}

void PartsStageButton::onAssignMemberVariable() {
    PartsAnimationButton::onAssignMemberVariable();
    stageLabel_ = dynamic_cast<engine::Label*>(getChildByName("stageCountLabel"));
    if (!button || !stageLabel_) GAME_ASSERT_REPORT();
}

void PartsStageButton::onEnter() {
    PartsAnimationButton::onEnter();
    // onTap is static and uses no button state, so the callback holds no pointer to this button.
    callback = &PartsStageButton::onTap;
}

int PartsStageButton::frameWidthFor(int textWidth) {
    // A text 200 wide gets the minimum of 283 with no padding added; one 300 wide gets 300 + 60 =
    // 360.
    return textWidth < kMinFrameWidth ? kMinFrameWidth : textWidth + kFramePadding;
}

void PartsStageButton::setStageName(const std::string& name) {
    if (!stageLabel_ || !button) {
        GAME_ASSERT_REPORT();
        return;
    }
    stageLabel_->setString(name);
    // The content size leaves out the label's own scale, so it is multiplied in. The text must be
    // set first, since the size follows from it.
    const int width = static_cast<int>(stageLabel_->getContentSize().width * stageLabel_->getScaleX());
    // Nine-slice mode lets the frame stretch without distorting its corners; the height is kept as
    // it was.
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(static_cast<float>(frameWidthFor(width)), button->getContentSize().height));
}

void PartsStageButton::setQuestSelectOpener(std::function<void()> open) {
    openQuestSelect_ = std::move(open);
}

void PartsStageButton::onTap() {
    // A missing key reads as false, so taps do nothing until the tutorial is recorded as done.
    if (!engine::UserDefault::getInstance()->getBoolForKey(SettingsKeys::kTutorialDone, false)) return;
    if (openQuestSelect_) {
        openQuestSelect_();
        return;
    }
    if (SceneQuest* quests = SceneQuest::createFromLayout())
        quests->show();
    else
        GAME_ASSERT_REPORT();
}
