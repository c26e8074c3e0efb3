#include "Csb/SceneBattle/BattleManager.h"

#include "Common/SettingsKeys.h"
#include "Work/WorkCommon.h"
#include "engine/base/Director.h"
#include "engine/platform/UserDefault.h"

namespace {
constexpr int kDefaultQuestId = 1;
constexpr float kDesignHeight = 1136.0f;
constexpr float kVisibleWidth = 640.0f;
}  // namespace

BattleManager* BattleManager::getInstance() {
    static BattleManager* instance = new BattleManager();
    return instance;
}

BattleManager::BattleManager() {
    const engine::Size frame = engine::Director::getInstance()->getFrameSize();
    screenMargin = calculateScreenMargin(frame.width, frame.height);
    // The box capacity rule reads the party's bonus from here.
    WorkCommon::setBoxCapacityBonusSource([this] { return boxBonus; });
}

float BattleManager::calculateScreenMargin(float w, float h) {
    const float full = w * kDesignHeight;
    if (full <= 0.0f) return 0.0f;  // no frame yet
    return ((full - h * kVisibleWidth) * 100.0f) / full;
}

int BattleManager::getQuestId() {
    return engine::UserDefault::getInstance()->getIntegerForKey(SettingsKeys::kQuestId, kDefaultQuestId);
}

void BattleManager::setQuestId(int id) {
    questId = id;
    auto* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(SettingsKeys::kQuestId, id);
    store->flush();
}
