/*
 * Shows the skill modifiers of one battle object in turn, one picture and arrow at a time. The
 * owner must be set before start(), which begins the per-frame update. Each time the countdown
 * runs out, update() searches the icon table for the next row whose modifier the owner carries,
 * stores its index in icon_ and lets show() draw it. The owner's rates are asked for afresh at
 * each step, so nothing here has to be told when a modifier ends.
 */
#include "Csb/SceneBattle/PartsBuffIcon.h"

#include <string>

#include "Common/GameAssert.h"
#include "Csb/SceneBattle/BattleTypes.h"
#include "Csb/SceneBattle/PartsBuffIconReader.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Sprite.h"

namespace {

struct IconRow {
    SKILL_DETAIL_TYPE detailType;
    // Selects both the sign of the rate that check() looks for and the arrow that show() displays.
    bool up;
    // A string made once: the icon changes picture every few frames.
    std::string picture;
};

using T = SKILL_DETAIL_TYPE;

// Indexed by ICON_TYPE.
const IconRow kIcons[PartsBuffIcon::ICON_COUNT] = {
    {T::ATK, true, "bufficon_attack.png"},
    {T::ATK, false, "bufficon_attack.png"},
    {T::DAMAGE_UP, true, "bufficon_damageup.png"},
    {T::DAMAGE_CUT, true, "bufficon_damagecut.png"},
    {T::DEF, true, "bufficon_defence_buturi.png"},
    {T::DEF, false, "bufficon_defence_buturi.png"},
    {T::DAMAGE_UP_ONE, true, "bufficon_damageup_one.png"},
    {T::DAMAGE_CUT_ONE, true, "bufficon_damagecut_one.png"},
    {T::MAGIC_ATK, true, "bufficon_skill.png"},
    {T::MAGIC_ATK, false, "bufficon_skill.png"},
    {T::MAGIC_DEF, true, "bufficon_defence_mahou.png"},
    {T::MAGIC_DEF, false, "bufficon_defence_mahou.png"},
    {T::MAGIC_DAMAGE_UP, true, "bufficon_damageup.png"},
    {T::MAGIC_DAMAGE_CUT, true, "bufficon_damagecut.png"},
    {T::MAGIC_DAMAGE_UP_ONE, true, "bufficon_damageup_one.png"},
    {T::MAGIC_DAMAGE_CUT_ONE, true, "bufficon_damagecut_one.png"},
    {T::SPEED, true, "bufficon_speed.png"},
    {T::SPEED, false, "bufficon_speed.png"},
    {T::CRITICAL, true, "bufficon_critical.png"},
    {T::CRITICAL, false, "bufficon_critical.png"},
    {T::CRITICAL_DAMAGE, true, "bufficon_critical_damage.png"},
    {T::CRITICAL_DAMAGE, false, "bufficon_critical_damage.png"},
    {T::HEAL_UP, true, "bufficon_heal.png"},
    {T::HEAL_UP, false, "bufficon_heal.png"},
    {T::HIT, true, "bufficon_hit.png"},
    {T::HIT, false, "bufficon_hit.png"},
};

bool isIcon(int icon) {
    return icon >= 0 && icon < PartsBuffIcon::ICON_COUNT;
}

}  // namespace

PartsBuffIcon* PartsBuffIcon::create() {
    auto* b = new PartsBuffIcon();
    if (!b->init()) {
        b->release();
        return nullptr;
    }
    b->autorelease();
    return b;
}

PartsBuffIcon* PartsBuffIcon::createNode() {
    PartsBuffIconReader::registerReader();
    auto* b = dynamic_cast<PartsBuffIcon*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
    if (!b) GAME_ASSERT_REPORT();
    return b;
}

void PartsBuffIcon::onAssignMemberVariable() {
    iconSprite_ = dynamic_cast<engine::Sprite*>(getChildByName("icon"));
    arrowUp_ = getChildByName("yazirushi_up");
    arrowDown_ = getChildByName("yazirushi_down");
    if (!iconSprite_ || !arrowUp_ || !arrowDown_) GAME_ASSERT_REPORT();
    // Nothing is known about the owner yet.
    setVisible(false);
}

void PartsBuffIcon::start() {
    if (!owner_.isDead || !owner_.getSkillBuffRate) GAME_ASSERT_REPORT();
    // The timeline is the layout's own, named after the file without ".csb".
    startAnimationLoop("PartsBuffIcon");
    scheduleUpdate();
}

bool PartsBuffIcon::check(int icon) const {
    if (!isIcon(icon) || !owner_.getSkillBuffRate) return false;
    const IconRow& row = kIcons[icon];
    const float rate = owner_.getSkillBuffRate(static_cast<int>(row.detailType));
    // A rate of exactly 0 matches neither direction, so opposing modifiers that cancel out show no
    // icon.
    return row.up ? rate > 0.0f : rate < 0.0f;
}

void PartsBuffIcon::set(int icon) {
    // A failed check leaves the previous icon in place.
    if (check(icon)) icon_ = icon;
}

void PartsBuffIcon::show() {
    if (!isIcon(icon_)) {
        setVisible(false);
        return;
    }
    const IconRow& row = kIcons[icon_];
    setVisible(true);
    // The up and down rows of a type share a picture, so going from ICON_ATK_UP to ICON_ATK_DOWN
    // changes the arrows without setting the texture again.
    if (iconSprite_ && iconSprite_->getResourceName() != row.picture && !iconSprite_->setTexture(row.picture))
        GAME_ASSERT_REPORT();
    if (arrowUp_) arrowUp_->setVisible(row.up);
    if (arrowDown_) arrowDown_->setVisible(!row.up);
}

void PartsBuffIcon::update(float dt) {
    // The countdown and icon_ stand still while the owner is dead, and a revived owner's icon
    // returns at the next step.
    if (ownerIsDead()) {
        setVisible(false);
        return;
    }
    untilNextStep_ -= dt;
    if (untilNextStep_ > 0.0f) return;
    // Set afresh, not added to: with 0.2 s left, a frame of 2.5 s still makes one step, not three.
    untilNextStep_ = kInterval;
    stepToNextIcon();
    show();
}

bool PartsBuffIcon::ownerIsDead() const {
    // Without an owner there is nothing to show either.
    return !owner_.isDead || owner_.isDead();
}

void PartsBuffIcon::stepToNextIcon() {
    // The icons after the current one, wrapping round to it last, so a lone modifier stays up.
    for (int k = 1; k <= ICON_COUNT; ++k) {
        // With 26 icons, ICON_NONE (-1) starts the search at 0, and icon 25 wraps to 0 and reaches
        // itself at k = 26.
        const int candidate = (icon_ + k) % ICON_COUNT;
        if (check(candidate)) {
            icon_ = candidate;
            return;
        }
    }
    // No row matched, so show() hides the widget while update() keeps searching once per interval.
    icon_ = ICON_NONE;
}
