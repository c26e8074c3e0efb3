/*
 * Shows a text in the bar and hides the bar again through a one-shot timer. Each setText restarts
 * that timer under the same key, so the latest text decides when the bar goes.
 */
#include "Csb/SceneBattle/PartsLogBar.h"

#include "Common/GameAssert.h"
#include "Csb/SceneBattle/PartsLogBarReader.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"

PartsLogBar* PartsLogBar::create() {
    auto* b = new PartsLogBar();
    if (!b->init()) {
        b->release();
        return nullptr;
    }
    b->autorelease();
    return b;
}

PartsLogBar* PartsLogBar::createNode() {
    PartsLogBarReader::registerReader();
    auto* b = dynamic_cast<PartsLogBar*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
    if (!b) GAME_ASSERT_REPORT();
    return b;
}

void PartsLogBar::onAssignMemberVariable() {
    label_ = dynamic_cast<engine::Label*>(getChildByName("label"));
    if (!label_) GAME_ASSERT_REPORT();
}

void PartsLogBar::setText(const std::string& text, bool /*flag*/) {
    // Without this an older timer could hide a newer text early: texts at 0 and 1.5 seconds hide
    // the bar at 3.5, not at 2.
    unschedule(kHideKey);
    setVisible(true);
    if (label_) label_->setString(text);
    scheduleOnce([this](float) { setVisible(false); }, kShowSeconds, kHideKey);
}
