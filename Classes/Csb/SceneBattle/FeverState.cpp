/*
 * Computes fever's timing and multipliers without keeping any state: callers pass in clock
 * readings, and the plain formulas combine them with a base and a party share. The two functions
 * at the end fetch that base and share from the common parameters and the quest scene, then go
 * through the same formulas.
 */
#include "Csb/SceneBattle/FeverState.h"

#include "Csb/SceneBattle/BattleAbility.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/QuestBattleScene.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Work/WorkCommonBattle.h"

namespace {

float commonParam(int id) {
    return MDataTableCommonManager::getInstance()->getCommonParam(id);
}

// Points into the running scene, so use it at once and do not store it; on null the callers fall
// back to a share of 0.
const BattleAbility* sceneBonuses() {
    QuestBattleScene* scene = BattleManager::getInstance()->sceneBattle;
    return scene ? &scene->getBattleAbility() : nullptr;
}

}  // namespace

// A base of 60 with a cut of 0.25 gives 45.
double FeverState::waitSeconds(float base, float cutRate) {
    return static_cast<double>(base) - static_cast<double>(base) * cutRate;
}

double FeverState::durationSeconds(float base, float extraRate) {
    return static_cast<double>(base) + static_cast<double>(base) * extraRate;
}

bool FeverState::isWaitOver(int64_t now, int64_t lastFeverTime, double wait) {
    return static_cast<double>(now - lastFeverTime) >= wait;
}

// A wait of 45.9 counts down from 45, while isWaitOver compares with the full 45.9: at 45 elapsed
// this gives 0 although the wait still runs. Later it turns negative.
int FeverState::waitSecondsLeft(int64_t now, int64_t lastFeverTime, double wait) {
    const double elapsed = static_cast<double>(now - lastFeverTime);
    return static_cast<int>(static_cast<double>(static_cast<int>(wait)) - elapsed);
}

bool FeverState::isFeverOver(int64_t now, int64_t startTime, double duration) {
    return static_cast<double>(now - startTime) >= duration;
}

int FeverState::feverSecondsLeft(int64_t now, int64_t startTime, double duration) {
    return static_cast<int>(duration - static_cast<double>(now - startTime));
}

int FeverState::coinsPerHit(int coins, bool fever, float feverRate) {
    return fever ? static_cast<int>(static_cast<float>(coins) * feverRate) : coins;
}

float FeverState::damageRate(bool fever) {
    return fever ? WorkCommonBattle::kFeverDamageRate : 1.0f;
}

float FeverState::timeScale(bool fever) {
    return fever ? feverTimeScale() : kNormalTimeScale;
}

float FeverState::feverTimeScale() {
    return commonParam(MDataTableCommonManager::kParamFastForwardSpeed);
}

double FeverState::currentWaitSeconds() {
    const BattleAbility* bonus = sceneBonuses();
    return waitSeconds(commonParam(MDataTableCommonManager::kParamFeverCooldown), bonus ? bonus->feverWaitCut : 0.0f);
}

double FeverState::currentDurationSeconds() {
    const BattleAbility* bonus = sceneBonuses();
    return durationSeconds(commonParam(MDataTableCommonManager::kParamFeverDuration),
                           bonus ? bonus->feverTimeRate : 0.0f);
}
