/*
 * Turns a page-dot row into limit-up stars: images and spacing are set first, then the star count;
 * a null row is left alone.
 */
#include "Csb/Common/PartsPageDotCluster.h"
#include "Work/WorkCommon.h"

namespace {
constexpr const char* kStarOff = "star_off.png";
constexpr const char* kStarOn = "star_on.png";
constexpr float kStarSpacing = 26.0f;
// limit_up runs from 0 to 3.
constexpr int kStarCount = 3;
}  // namespace

void WorkCommon::setLimitDot(PartsPageDotCluster* row) {
    if (!row) return;
    row->offFile = kStarOff;
    row->onFile = kStarOn;
    row->spacing = kStarSpacing;
    row->setNumberOfPage(kStarCount);
}
