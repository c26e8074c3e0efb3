/*
 * Builds a layer and a scroll view of one fixed size; the inner container starts equally wide, so
 * nothing scrolls until other code widens it.
 */
#include "Csb/SceneBattle/PartsBattleMenuContent.h"

#include "engine/ui/ScrollView.h"

bool PartsBattleMenuContent::init() {
    if (!engine::Layer::init()) return false;
    setContentSize(engine::Size(kWidth, kHeight));
    scrollView_ = engine::ScrollView::create();
    scrollView_->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    scrollView_->setContentSize(engine::Size(kWidth, kHeight));
    scrollView_->setInnerContainerSize(engine::Size(kWidth, kHeight));
    addChild(scrollView_);
    return true;
}
