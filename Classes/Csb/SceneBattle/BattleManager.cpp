#include "Csb/SceneBattle/BattleManager.h"

#include "Common/GameAssert.h"
#include "Common/SettingsKeys.h"
#include "Database/MDataManager/MDataTableQuestManager.h"
#include "Work/WorkCommon.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace {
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
    return engine::UserDefault::getInstance()->getIntegerForKey(SettingsKeys::kQuestId, SettingsKeys::kQuestIdDefault);
}

bool BattleManager::checkQuestId() {
    const int stored = getQuestId();
    auto* quests = MDataTableQuestManager::getInstance();
    if (quests->getQuest(stored)) return true;
    if (quests->getQuestList().empty()) return false;
    // A hand-edited or stale setting: without a real quest no battle could start again.
    const int first = quests->getQuestList().front().id;
    engine::Log::error("the stored quest %d does not exist; going back to quest %d", stored, first);
    // Unstored, it is still the quest of this run.
    if (!setQuestId(first)) GAME_ASSERT_REPORT();
    return true;
}

bool BattleManager::setQuestId(int id) {
    questId = id;
    auto* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(SettingsKeys::kQuestId, id);
    return store->flush();
}
