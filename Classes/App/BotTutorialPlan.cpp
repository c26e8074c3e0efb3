#include "App/BotTutorialPlan.h"

#include "Csb/SceneBattle/TutorialScript.h"

BotTutorialPlan::Action BotTutorialPlan::next(const View& v) {
    if (v.step >= TutorialScript::kStepCount) return Action::None;
    if (v.messageOnTop) return Action::AnswerMessage;
    if (v.guidedOnTop) return v.guidedClosable ? Action::CloseGuided : Action::LevelUpFirst;
    // A requested boss keeps its circle until the fight starts: taps go to the field meanwhile.
    if (v.circleUsable && !(v.step == TutorialScript::kBossCallStep && v.bossRequested)) return Action::TapCircle;
    return v.fieldRunning ? Action::TapField : Action::Wait;
}
