/*
 * Answers the tutorial battle's questions from the step number and floor counts alone, keeping no
 * state.
 */
#include "Csb/SceneBattle/TutorialScript.h"

#include "Csb/SceneBattle/PartsBossButton.h"

namespace {

const int kMessages[TutorialScript::kStepCount] = {114, 115, 126, 116, 0, 117, 118, 119,
                                                   120, 121, 122, 123, 124, 125, 140};

}  // namespace

int TutorialScript::messageStringId(int step) {
    return step >= 0 && step < kStepCount ? kMessages[step] : 0;
}

bool TutorialScript::isBossButtonOpen(int floor, int floorCount, int step) {
    return PartsBossButton::isUnlocked(floor, floorCount) && step >= kBossButtonStep;
}

bool TutorialScript::allowsAuto(int step, bool requested) {
    // The comparison is strict: step 11 still turns a request down, and step 12 is the first to
    // grant it.
    return requested && step > kLastManualStep;
}
