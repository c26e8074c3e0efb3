/*
 * Adds the player's side to the shared battle object. Skill slots come from the user's owned rows
 * joined with the master rows, and using a consumable is written back to the user's table. At its
 * turn a member runs either its skill or the party swap that changePlayer left pending. A dead
 * member's gauge serves as its revival timer, and a tap attack moves the state from WAIT to TAP
 * and back when its animation ends.
 */
#include "Csb/SceneBattle/PartsBattleCharacterObject.h"

#include <memory>

#include "Common/GameAssert.h"
#include "Csb/Common/PartsCharacter.h"
#include "Csb/SceneBattle/BattleBase.h"
#include "Csb/SceneBattle/Skill/SkillChange.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Database/MDataManager/MDataTableSkillManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

using C = MDataTableCommonManager;

float param(int id) { return C::getInstance()->getCommonParam(id); }

// Fills a slot in place: a revival sets every slot again, and the slot's texts keep their buffers.
void setSlot(PartsBattleObject::Skill& slot, const MData::Skill& row, int level, int uses) {
    static_cast<MData::Skill&>(slot) = row;
    slot.level = level;
    slot.uses = uses;
    slot.maxUses = uses;
}

}  // namespace

PartsBattleCharacterObject* PartsBattleCharacterObject::create() {
    auto* object = new PartsBattleCharacterObject();
    if (!object->init()) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// If the image fails to load, grave stays null and the member still works without it, which is why
// the other methods test the pointer.
void PartsBattleCharacterObject::onInitPartsBattleObject() {
    grave = engine::Sprite::create(kGraveFile);
    if (!grave) {
        GAME_ASSERT_REPORT();
        return;
    }
    grave->setVisible(false);
    grave->setPosition(0.0f, grave->getContentSize().height * 0.5f);
    addChild(grave, 0);
}

void PartsBattleCharacterObject::onDead() {
    if (grave) grave->setVisible(true);
}

// Comes back with an empty gauge, whereas heal gives the living a random one.
void PartsBattleCharacterObject::revive() {
    if (grave) grave->setVisible(false);
    reset(getMaxHP(), 0.0f);
}

void PartsBattleCharacterObject::heal() {
    if (isDead()) {
        revive();
        return;
    }
    reset(getMaxHP(), getRandomAtbGage());
}

// Gives true for the living only. In a boss fight a dead member's gauge is not advanced, so it
// never reaches the limit here; elsewhere a limit of 5 is reached once the added dt brings the
// gauge to 5.
bool PartsBattleCharacterObject::onCheckUpdate(float dt) {
    if (!isDead()) return true;
    BattleBase* battle = getBattle();
    if (battle && battle->isBossBattle()) return false;
    // The dead come back after one gauge length, untouched by modifiers.
    atbGage += dt;
    getDisplay().setAtb(atbGage, true);
    if (atbGage >= speedLimit) revive();
    return false;
}

void PartsBattleCharacterObject::onInitSkill() {
    auto* owned = IDataTableCharacterManager::getInstance();
    auto* master = MDataTableSkillManager::getInstance();
    bool anyRow = false;
    // Counts the slots written so far: existing slots are overwritten from the front, new ones are
    // added only when these run out, and the resize after the loop drops leftovers from an earlier
    // fill.
    size_t filled = 0;
    for (const IDataTableCharacterManager::Skill& s : owned->getSkillVector()) {
        if (s.i_character_id != iCharacterId) continue;
        // Set before the category test, so a character who owns nothing but NORMAL skills does not
        // trigger the report below.
        anyRow = true;
        const MData::Skill* row = master->getSkill(s.m_skill_id);
        if (!row || row->category == static_cast<int>(SKILL_TYPE_2::NORMAL)) continue;
        // Level 1 needs its own case because level - 1 would leave it no uses. With a parameter of
        // 1.5, level 3 gives a factor of 3, so a use_count of 4 becomes 12.
        const float factor = s.level == 1 ? 1.0f : param(C::kParamSkillUsesPerLevel) * static_cast<float>(s.level - 1);
        if (filled == skills.size()) skills.emplace_back();
        setSlot(skills[filled++], *row, s.level, static_cast<int>(factor * static_cast<float>(row->use_count)));
    }
    skills.resize(filled);
    if (!owned->existCharacter(iCharacterId) || !anyRow) GAME_ASSERT_REPORT();
    if (const MData::Skill* attack = master->getSkill(static_cast<int>(param(C::kParamAttackSkillId))))
        setSlot(normalSkill, *attack, 1, -1);
    else
        GAME_ASSERT_REPORT();
    const MData::Skill* tapSkill = master->getSkill(static_cast<int>(param(C::kParamTapSkillId)));
    tapSkillId = tapSkill ? tapSkill->id : 0;
}

// For a consumable the level is the remaining stock: each use takes one from the slot and one from
// the stored row. A stored 3 becomes 2 and is updated; a stored 1 becomes 0 and the row is
// deleted.
void PartsBattleCharacterObject::onUseSkill(Skill* skill) {
    if (!skill || skill->attribute != static_cast<int>(SKILL_ATTRIBUTE::CONSUMABLE)) return;
    skill->level -= 1;
    auto* owned = IDataTableCharacterManager::getInstance();
    IDataTableCharacterManager::Skill stored;
    owned->selectCharacterSkill(iCharacterId, skill->id, stored);
    // An id of 0 after the select is taken as no stored row, so there is nothing to write.
    if (stored.i_character_skill_id == 0) {
        GAME_ASSERT_REPORT();
        return;
    }
    stored.level -= 1;
    const bool written = stored.level >= 1 ? owned->updateCharacterSkill(stored)
                                           : owned->deleteSkill(stored.i_character_skill_id);
    if (!written) GAME_ASSERT_REPORT();
}

// The player's pick is only put into currentTarget; the base class then does the choosing. On
// auto, or in another target mode, the pick is left out.
PartsBattleObject* PartsBattleCharacterObject::getTargetEnemy(const MData::Skill* skill) {
    BattleBase* battle = getBattle();
    if (targetMode == kTargetNormal && !isAuto && battle && battle->selectedEnemy) currentTarget = battle->selectedEnemy;
    return PartsBattleObject::getTargetEnemy(skill);
}

PartsBattleObject* PartsBattleCharacterObject::getTargetParty(const MData::Skill* skill) {
    BattleBase* battle = getBattle();
    if (targetMode == kTargetNormal && !isAuto && battle && battle->selectedAlly) currentTarget = battle->selectedAlly;
    return PartsBattleObject::getTargetParty(skill);
}

// A pending swap takes the whole turn: no skill is used.
void PartsBattleCharacterObject::onRunSkill() {
    if (isChanging == 1) {
        runChangeSkill();
        return;
    }
    useSkill(onGetUseSkill(), false);
}

// Only notes the request and shows a label over the figure; runChangeSkill registers the swap
// later, when the turn comes.
void PartsBattleCharacterObject::changePlayer(int id) {
    isChanging = 1;
    changeId = id;
    const char* text = MDataTableCommonManager::getInstance()->getCommonString(kChangingTextId);
    engine::Label* label = engine::Label::createWithBMFont(BattleObjectDisplay::kFont, text ? text : "");
    label->setScale(kChangingLabelScale);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(0.0f, getSpriteHeight());
    addChild(label, kChangingLabelZ);
}

void PartsBattleCharacterObject::runChangeSkill() {
    if (BattleBase* battle = getBattle())
        battle->registerSkill(std::make_shared<SkillChange>(SkillChange::kChangeSkillId, changeId, this), false);
}

// TAP is accepted as well as WAIT, so quick taps restart the attack instead of waiting for the
// last one to finish.
bool PartsBattleCharacterObject::tap() {
    if (objectState != OBJECT_STATE::WAIT && objectState != OBJECT_STATE::TAP) return false;
    setObjectState(OBJECT_STATE::TAP);
    PartsCharacter* sprite = getDisplay().getCharacter();
    // The flag flips on every accepted tap, so the first tries ATTACK_2 and the next uses the
    // ordinary attack. A figure without ATTACK_2 uses the ordinary attack each time.
    const bool second = !isTapAlternate && sprite && sprite->getPlayer() &&
                        sprite->getPlayer()->isExistAnime(PartsCharacter::getAnimeName(PartsCharacter::ATTACK_2));
    isTapAlternate = !isTapAlternate;
    // The figure is a child of this object, so it never outlives it.
    if (sprite && sprite->getPlayer()) forgetAttack();
    auto done = [this](ss::Player* player) {
        // Cleared before endTap starts STAY, so that this callback is not left on the player for
        // the next animation.
        player->setPlayEndCallback(nullptr);
        endTap();
    };
    const bool started = sprite && (second ? sprite->doAction(PartsCharacter::ATTACK_2, done) : sprite->doActionAtk(done));
    // A figure that cannot act must not leave the member tapping for ever.
    if (!started && objectState == OBJECT_STATE::TAP) setObjectState(OBJECT_STATE::WAIT);
    return true;
}

// The state may have changed while the animation played; only TAP goes back to WAIT, so another
// state is not overwritten.
void PartsBattleCharacterObject::endTap() {
    if (objectState == OBJECT_STATE::TAP) setObjectState(OBJECT_STATE::WAIT);
    if (PartsCharacter* sprite = getDisplay().getCharacter()) sprite->doAction(PartsCharacter::STAY);
}
