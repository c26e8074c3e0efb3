/*
 * Turns damage into coins and a death into one attempted drop. Each hit shows a coin animation,
 * stocks coins in CountManager and sends the reload event. A death sets isDying, starts the death
 * animation and tries a drop, which writes to the user's data before it shows anything. Both go
 * through playHeldAnimation, which counts the running animations in pendingAnimations;
 * deadCallback counts them down and clears isDying at zero.
 */
#include "Csb/SceneBattle/PartsBattleEnemyObject.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Common/AudioManager.h"
#include "Common/GameAssert.h"
#include "Common/PopupManager.h"
#include "Common/Random.h"
#include "Common/CommonText.h"
#include "Common/TextFormat.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/Common/PartsSSPlayer.h"
#include "Csb/SceneBattle/BattleAbility.h"
#include "Csb/SceneBattle/BattleBase.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/CountManager.h"
#include "Csb/SceneBattle/PartsCoinAnimation.h"
#include "Csb/SceneBattle/QuestBattleScene.h"
#include "Database/IDataTable/Collection/IDataTableCollectionManager.h"
#include "Database/IDataTable/Item/IDataTableItemManager.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Database/MDataManager/MDataTableItemManager.h"
#include "Database/MDataManager/MDataTableQuestManager.h"
#include "Database/MDataManager/MDataTableSkillManager.h"
#include "Database/UserTransaction.h"
#include "Work/WorkCommon.h"
#include "Work/WorkGacha.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"

namespace {

using C = MDataTableCommonManager;
using Mission = MDataTableMissionManager;

constexpr const char* kShow = "show/anime_1";
constexpr const char* kShowCoins = "show_2/anime_1";
constexpr const char* kDead = "dead/anime_1";
constexpr const char* kEventReload = "kEventReload";
constexpr const char* kDropSound = "appear_stage.mp3";
// Scales a 31-bit random number to a fraction below 1.
constexpr double kFractionScale = 1.0 / 2147483648.0;  // 2^-31
constexpr long kDropKinds = 3;

float param(int id) { return C::getInstance()->getCommonParam(id); }

// The running quest screen's bonuses, or none outside a quest.
const BattleAbility* questAbility() {
    QuestBattleScene* quest = BattleManager::getInstance()->sceneBattle;
    return quest ? &quest->getBattleAbility() : nullptr;
}

bool isFever() {
    QuestBattleScene* quest = BattleManager::getInstance()->sceneBattle;
    return quest && quest->isFeverActive();
}

// Here feverRate is an extra share: a chance of 20 at a rate of 0.5 becomes 30. In onDamage the
// same value is the whole factor for the coins.
float withFever(float chance) {
    const BattleAbility* ability = questAbility();
    if (isFever() && ability) return chance + chance * ability->feverRate;
    return chance;
}

void playDropSound() { AudioManager::getInstance()->playEffect(kDropSound, 1.0f); }

}  // namespace

PartsBattleEnemyObject* PartsBattleEnemyObject::create() {
    auto* object = new PartsBattleEnemyObject();
    if (!object->init()) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Fills the pool up front and stops at the first failure; a short pool is no problem, since
// showCoinAnimation adds animations when none is free.
void PartsBattleEnemyObject::onInitPartsBattleObject() {
    coins.reserve(kCoinAnimations);
    for (int i = 0; i < kCoinAnimations; ++i) {
        PartsCoinAnimation* coin = PartsCoinAnimation::createNode();
        if (!coin) return;
        coins.push_back(coin);
        addEffect(coin);
    }
}

void PartsBattleEnemyObject::cleanup() {
    std::vector<PartsCoinAnimation*> leaving;
    // The list is emptied before the first leave call, so this object no longer holds the coins
    // while they go, and they have left before the base class cleans up.
    leaving.swap(coins);
    for (PartsCoinAnimation* coin : leaving) coin->leave();
    PartsBattleObject::cleanup();
}

// Takes the first free animation and otherwise grows the pool, so hits in quick succession each
// get their own. When none can be created the hit goes without one.
void PartsBattleEnemyObject::showCoinAnimation() {
    for (PartsCoinAnimation* coin : coins) {
        if (coin->isAvailable) {
            coin->show();
            return;
        }
    }
    PartsCoinAnimation* coin = PartsCoinAnimation::createNode();
    if (!coin) return;
    coins.push_back(coin);
    addEffect(coin);
    coin->show();
}

// Rows above the enemy's level are skipped. A NORMAL skill goes to normalSkill, where a later row
// replaces an earlier one; the others become slots. Uses come straight from the master row,
// without the level factor that party members get.
void PartsBattleEnemyObject::onInitSkill() {
    skills.clear();
    std::vector<MData::CharacterSkill> rows;
    MDataTableCharacterManager::getInstance()->selectCharacterSkill(characterId, rows);
    auto* master = MDataTableSkillManager::getInstance();
    for (const MData::CharacterSkill& row : rows) {
        if (row.level > level) continue;
        const MData::Skill* skill = master->getSkill(row.m_skill_id);
        if (!skill) continue;
        Skill slot;
        static_cast<MData::Skill&>(slot) = *skill;
        slot.level = row.level;
        slot.uses = slot.maxUses = skill->use_count;
        if (skill->category == static_cast<int>(SKILL_TYPE_2::NORMAL))
            normalSkill = slot;
        else
            skills.push_back(slot);
    }
}

// With a drop value of 50 and 200 maximum HP, a hit of 60 pays 15. A hit of 500 counts as 200 and
// pays 50, and a hit of 1 is raised from 0 to 1. The first test keeps the division away from zero.
int PartsBattleEnemyObject::coinsForDamage(int dropValue, int dealt, float maxHp) {
    if (maxHp <= 0.0f) return 1;
    const int n = std::min(dealt, static_cast<int>(maxHp));
    return std::max(1, static_cast<int>(static_cast<float>(dropValue * n) / maxHp));
}

void PartsBattleEnemyObject::onDamage(int dealt) {
    showCoinAnimation();
    int c = coinsForDamage(WorkCommon::calculateDropExp(level, kDropExpPercent), dealt, getMaxHP());
    if (const BattleAbility* ability = questAbility()) {
        // Fractions are dropped after each step: 10 coins at a coinRate of 0.25 become 12, and a
        // feverRate of 2 then makes 24. Outside a quest neither bonus applies.
        c = static_cast<int>(static_cast<float>(c) + static_cast<float>(c) * ability->coinRate);
        if (isFever()) c = static_cast<int>(static_cast<float>(c) * ability->feverRate);
    }
    CountManager::getInstance()->stockCoin(c);
    AudioManager::getInstance()->playEffect("coin.mp3", 1.0f);
    reload();
}

void PartsBattleEnemyObject::onDead() {
    // Must come before the animation starts: if that fails, deadCallback runs at once and clears
    // the flag, and setting it afterwards would leave it on with nothing left to end it.
    isDying = true;
    playHeldAnimation(kDeathAnimation, kDead);
    if (!IDataTableRecordManager::getInstance()->updateRecord(1, Mission::MISSION_TYPE_ENEMY_DEFEAT))
        GAME_ASSERT_REPORT();
    // One kind is picked first and then rolls its own chance, so a diamond chance of 30 percent
    // comes to about 10 percent per death. Picking the item outside a boss fight gives nothing.
    switch (Random::lrand48() % kDropKinds) {
        case 0: diaDrop(); break;
        case 1: monsterDrop(); break;
        default: itemDrop(); break;
    }
}

// A chance of 30.5 passes on every whole part below 30, and on 30 itself with a fraction up to one
// half. A chance of 100 or more always passes.
bool PartsBattleEnemyObject::rollDrop(float chance) {
    const long whole = Random::lrand48() % 100;
    const long fraction = Random::lrand48();
    const float x = static_cast<float>(whole) + static_cast<float>(static_cast<double>(fraction) * kFractionScale);
    return x <= chance;
}

// The ability's rate is added in percentage points, and fever does not raise this chance, unlike
// the other two drops.
void PartsBattleEnemyObject::diaDrop() {
    const BattleAbility* ability = questAbility();
    const float chance = param(C::kParamDiamondDropRate) + (ability ? ability->diamondDropRate : 0.0f);
    if (!rollDrop(chance)) return;
    if (!IDataTableUserManager::getInstance()->updateDiamond(1)) {
        GAME_ASSERT_REPORT();
        return;
    }
    log(CommonText::get(kDiamondTextId));
    reload();
    playHeldAnimation(kDiamondAnimation, kShow);
    playDropSound();
}

void PartsBattleEnemyObject::monsterDrop() {
    const MData::QuestCharacterSet* set = MDataTableQuestManager::getInstance()->getQuestCharacterSet(characterSetId);
    if (!set) {
        GAME_ASSERT_REPORT();
        return;
    }
    const BattleAbility* ability = questAbility();
    // Fever works on the sum: a capture rate of 10 plus 2 from the ability, at a feverRate of 0.5,
    // gives 18.
    const float chance = withFever(static_cast<float>(set->capture_rate) + (ability ? ability->captureRate : 0.0f));
    // A full box ends the attempt even after a winning roll, before anything is written.
    if (!rollDrop(chance) || WorkCommon::isMaxBox()) return;

    // The last free place: warn once while the warning is not already on top.
    const bool caution = WorkCommon::getBoxCount() == static_cast<int>(WorkCommon::getBoxCapacity()) - 1 &&
                         !PopupManager::getInstance()->isPooupHistory(kBoxCautionPopup);
    {
        // The collection entry, the character and the mission record belong together: if one
        // fails, the method returns before the commit and shows nothing. The block closes the
        // transaction before the popup and the animation.
        UserTransaction transaction(UserTransaction::kReloadCharacters | UserTransaction::kReloadCollection |
                                    UserTransaction::kReloadRecords);
        if (!transaction.begun()) return;
        if (!IDataTableCollectionManager::getInstance()->insertCollectionIfNotExist(set->m_character_id)) return;
        int iid = 0;
        if (!WorkGacha::getCharacter(set->m_character_id, &iid, 1)) return;
        if (!IDataTableRecordManager::getInstance()->updateRecord(1, Mission::MISSION_TYPE_CAPTURE)) return;
        if (!transaction.commit()) return;
    }
    // The test was made before the insert, while one place was free; with 49 of 50 taken then, the
    // box is full now.
    if (caution) {
        if (PartsPopup* popup = PartsPopup::createPopup(CommonText::get(kBoxCautionTextId), nullptr, kBoxCautionPopup))
            popup->show();
    }
    const MData::Character* character = MDataTableCharacterManager::getInstance()->getCharacter(set->m_character_id);
    log(TextFormat::format(CommonText::get(kCaptureTextId), character ? character->name : std::string()));
    playHeldAnimation(kCaptureAnimation, kShow);
    playDropSound();
}

void PartsBattleEnemyObject::itemDrop() {
    BattleBase* battle = getBattle();
    if (!battle || !battle->isBossBattle()) return;
    std::vector<MData::Item> items;
    MDataTableItemManager::getInstance()->selectItemListFromQuest(BattleManager::getInstance()->getQuestId(), items);
    // Also protects the pick below, where the remainder by an empty list's size would be
    // undefined.
    if (items.empty()) return;
    const BattleAbility* ability = questAbility();
    const float chance = withFever(param(C::kParamItemDropRate) + (ability ? ability->itemDropRate : 0.0f));
    if (!rollDrop(chance)) return;
    const MData::Item& item = items[static_cast<size_t>(Random::lrand48()) % items.size()];

    auto* owned = IDataTableItemManager::getInstance();
    IDataTableItemManager::Item held;
    const char* motion = kShow;
    // Three cases: an item not yet held is inserted, one below its maximum gets one more, and one
    // at its maximum is paid out in coins. Only the first two set dropItemId.
    if (!owned->selectItemByMid(item.id, &held)) {
        int iid = 0;
        if (owned->insertItem(item.id, &iid))
            dropItemId = item.id;
        else
            GAME_ASSERT_REPORT();
    } else if (held.count < item.max_count) {
        if (owned->addCount(held.i_item_id)) {
            log(CommonText::get(kItemTextId));
            dropItemId = item.id;
        } else {
            GAME_ASSERT_REPORT();
        }
    } else {
        // A drop value of 40 pays 400. These coins go straight to the user's data, not through
        // CountManager's stock.
        const int coins = WorkCommon::calculateDropExp(level, kDropExpPercent) * kItemCoinsFactor;
        if (!IDataTableUserManager::getInstance()->updateCoin(coins)) gameAssertReport(__FILE__, "itemDrop", __LINE__);
        log(TextFormat::format(CommonText::get(kItemCoinsTextId), coins));
        reload();
        motion = kShowCoins;
    }
    playHeldAnimation(kItemAnimation, motion);
    playDropSound();
}

PartsSSPlayer* PartsBattleEnemyObject::playHeldAnimation(int ssplayerId, const char* motion) {
    // Counted before anything can fail, because every failure path below calls deadCallback once
    // and the two must balance.
    pendingAnimations += 1;
    PartsSSPlayer* animation = PartsSSPlayer::create();
    if (!animation || !animation->setSSPlayerId(ssplayerId, 0) || !animation->getPlayer()) {
        // Nothing to wait for: the wave must not stall on a missing animation.
        deadCallback();
        return nullptr;
    }
    // The callback removes itself first, so one animation is counted down only once. It captures
    // this object, which must therefore still exist when the animation ends.
    animation->setEndCallback([this](PartsSSPlayer* self) {
        self->setEndCallback(nullptr);
        deadCallback();
    });
    addEffect(animation);
    if (!animation->getPlayer()->play(motion, 1)) {
        GAME_ASSERT_REPORT();
        // Removed before the count goes down by hand, so a late end signal cannot count the same
        // animation twice.
        animation->setEndCallback(nullptr);
        deadCallback();
    }
    return animation;
}

// With the death and a drop both running the count is 2; whichever ends first leaves 1, and
// isDying holds until the other is done.
void PartsBattleEnemyObject::deadCallback() {
    pendingAnimations -= 1;
    if (pendingAnimations == 0) isDying = false;
}

// Replays the coin motion on the tagged child and does nothing if there is none. It is not counted
// in pendingAnimations, so it does not hold isDying.
void PartsBattleEnemyObject::showItemReleaseAnimation() {
    if (auto* animation = dynamic_cast<PartsSSPlayer*>(getChildByTag(kItemReleaseTag))) {
        if (ss::Player* player = animation->getPlayer()) player->play(kShowCoins, 1);
    }
}

void PartsBattleEnemyObject::reload() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventReload);
}

// Without a battle the line is dropped.
void PartsBattleEnemyObject::log(const std::string& line) {
    if (BattleBase* battle = getBattle()) battle->setLogText(line, true);
}
