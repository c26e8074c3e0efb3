#include "Csb/SceneBattle/PartsGage.h"

#include <algorithm>
#include <cmath>

#include "Common/GameAssert.h"
#include "Csb/SceneBattle/PartsGageReader.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"

namespace {
// Float rounding may leave the last step a hair short of the target; it still counts as there.
constexpr float kArrivalSlack = 1e-3f;
}  // namespace

PartsGage* PartsGage::create() {
    auto* g = new PartsGage();
    if (!g->init()) {
        g->release();
        return nullptr;
    }
    g->autorelease();
    return g;
}

PartsGage* PartsGage::createNode(const std::string& layout) {
    PartsGageReader::registerReader();
    auto* gage = dynamic_cast<PartsGage*>(engine::LayoutLoader::getInstance()->createNode(layout));
    if (!gage) GAME_ASSERT_REPORT();
    return gage;
}

void PartsGage::onAssignMemberVariable() {
    bar_ = dynamic_cast<engine::LoadingBar*>(getChildByName("loadingBar"));
    frame_ = getChildByName("frame");
    if (!bar_) {
        GAME_ASSERT_REPORT();
        return;
    }
    shownPercent_ = bar_->getPercent();
}

void PartsGage::onEnter() {
    engine::Node::onEnter();
    // Scheduled for the gauge's whole life: the ATB gauge retargets every frame, and starting
    // and stopping the scheduler entry each time would allocate.
    scheduleUpdate();
}

float PartsGage::getPercentage() const {
    if (maxValue_ <= 0.0f) return 0.0f;
    return currentValue_ / maxValue_ * 100.0f;
}

void PartsGage::setCurrentValue(float value, bool animate) {
    currentValue_ = value;
    if (animate) {
        animating_ = true;
    } else {
        animating_ = false;
        showPercent(getPercentage());
    }
    onUpdateGage();
}

void PartsGage::update(float dt) {
    if (!animating_) return;
    // The bar cannot show more than full or less than empty; aiming past that would never arrive.
    const float target = std::clamp(getPercentage(), 0.0f, 100.0f);
    const float step = dt * kPercentPerSecond;
    const float gap = target - shownPercent_;
    if (std::fabs(gap) <= step + kArrivalSlack) {
        showPercent(target);
        animating_ = false;
        return;
    }
    showPercent(shownPercent_ + (gap > 0.0f ? step : -step));
}

void PartsGage::showPercent(float percent) {
    shownPercent_ = std::clamp(percent, 0.0f, 100.0f);
    if (bar_) bar_->setPercent(shownPercent_);
}
