/*
 * Runs one effect row from target choice to report. run() stores the callback, reloads the detail,
 * filters the targets and then starts either one screen animation for all of them or one animation
 * per target. Depending on timing, invoke() is called right away or when the animation ends.
 * pendingCount holds the animations still open, and callback() reports to doneCallback when it
 * falls to zero. restart() prepares a used row for its next run.
 */
#include "Csb/SceneBattle/Skill/SkillDetailSet.h"

#include <utility>
#include <vector>

#include "Common/GameAssert.h"
#include "Common/Random.h"
#include "Csb/SceneBattle/BattleBase.h"
#include "Csb/SceneBattle/PartsBattleObject.h"
#include "Csb/SceneBattle/PartsSkillEffect.h"
#include "Database/MDataManager/MDataTableSkillManager.h"
#include "engine/base/RefPtr.h"

namespace {

constexpr long kRateRoll = 100;
constexpr float kReflectHeightRate = 0.5f;

// A target list in a buffer kept between uses; a row run from inside another's effects (which
// never happens in a fight) simply starts a buffer of its own.
struct TargetList {
    TargetList() { list.swap(spare()); }
    ~TargetList() {
        // The next list swaps this buffer in as it is, so it must go back empty.
        list.clear();
        // The larger buffer survives: a list with room for 8 replaces a spare with room for 4.
        if (spare().capacity() < list.capacity()) spare().swap(list);
    }
    TargetList(const TargetList&) = delete;
    TargetList& operator=(const TargetList&) = delete;
    static std::vector<PartsBattleObject*>& spare() {
        static std::vector<PartsBattleObject*> buffer;
        return buffer;
    }
    std::vector<PartsBattleObject*> list;
};

void showReflect(PartsBattleObject* on) {
    on->effectStatusBug("PartsEffeReflect", on->getSpriteHeight() * kReflectHeightRate);
}

}  // namespace

void SkillDetailSet::setRow(const MData::SkillDetailSet& row) {
    id = row.id;
    m_skill_id = row.m_skill_id;
    m_skill_detail_id = row.m_skill_detail_id;
    rate = row.rate;
    m_effect_id = row.m_effect_id;
    target = row.target;
    timing = row.timing;
}

void SkillDetailSet::setDetail(const MData::SkillDetail& detail) {
    detailId = detail.id;
    name = detail.name;
    log_text = detail.log_text;
    type = detail.type;
    value = detail.value;
    value2 = detail.value2;
    duration = detail.duration;
}

// Clears what one run leaves behind; the columns, level and isTap stay as they are.
void SkillDetailSet::restart(PartsBattleObject* newUser) {
    user = newUser;
    doneCallback = nullptr;
    pendingCount = 0;
    skill = nullptr;
}

bool SkillDetailSet::isRunOK() const {
    BattleBase* battle = PartsBattleObject::getBattle();
    if (!battle || !user || user->isDead()) return false;
    return battle->battleState == BattleBase::STATE_RUNNING || battle->battleState == BattleBase::STATE_ACTION;
}

void SkillDetailSet::reportBack() {
    // No animation is open, so a count of 1 lets callback() reach zero and report at once.
    pendingCount = 1;
    callback();
}

void SkillDetailSet::run(Callback done, const MData::Skill* skillRow) {
    // Stored before any check, because the early exits below also report through doneCallback.
    skill = skillRow;
    doneCallback = std::move(done);
    if (!isRunOK()) {
        reportBack();
        return;
    }
    auto* skills = MDataTableSkillManager::getInstance();
    // Read again on each run, so a changed value or duration on the row does not outlast the next
    // run.
    if (const MData::SkillDetail* detail = skills->getSkillDetail(m_skill_detail_id)) {
        setDetail(*detail);
    } else {
        GAME_ASSERT_REPORT();
        reportBack();
        return;
    }

    TargetList targets;
    collectTargets(targets.list);
    if (targets.list.empty()) {
        pendingCount = 1;
        if (Callback cb = doneCallback) cb();
        return;
    }

    const MData::Effect* effect = skills->getEffect(m_effect_id);
    // Without its row the animation reports back by itself; it is placed like a body effect.
    const int position = effect ? effect->position : kPositionMiddle;
    if (position == kPositionScreen) {
        runScreenEffect(targets.list);
        return;
    }
    for (PartsBattleObject* t : targets.list) runTargetEffect(t);
}

void SkillDetailSet::collectTargets(std::vector<PartsBattleObject*>& out) {
    switch (target) {
        case kTargetSelf: out.push_back(user); break;
        case kTargetEnemy: {
            PartsBattleObject* t = user->getTargetEnemy(skill);
            // The chosen enemy may name another object to take the hit in its place, or none; a
            // null is dropped by the filter below.
            if (t) {
                const MData::SkillDetail* detail = MDataTableSkillManager::getInstance()->getSkillDetail(m_skill_detail_id);
                t = t->onTargetSelf(skill, detail);
            }
            out.push_back(t);
            break;
        }
        case kTargetEnemyAll: {
            const std::vector<PartsBattleObject*>& all = user->getTargetEnemyAll();
            // Copied, so that the filter below shortens this list and not the user's own.
            out.assign(all.begin(), all.end());
            break;
        }
        case kTargetParty: out.push_back(user->getTargetParty(skill)); break;
        case kTargetPartyAll: {
            const std::vector<PartsBattleObject*>& all = user->getTargetPartyAll();
            out.assign(all.begin(), all.end());
            break;
        }
        default: gameAssertReport(__FILE__, "run", __LINE__); break;
    }
    // Packs the list in place and keeps its order: A, a dead B and C become A and C. kept never
    // passes the entry being read, so no unread target is overwritten.
    size_t kept = 0;
    for (PartsBattleObject* t : out) {
        if (!t || t->isDead()) continue;
        // A rate of 0 still lands when the roll is 0.
        const long roll = Random::lrand48() % kRateRoll;
        // With a rate of 30 the rolls 0 to 30 land, 31 in 100; from 99 upwards every roll lands.
        if (static_cast<float>(roll) <= static_cast<float>(rate)) out[kept++] = t;
    }
    out.resize(kept);
}

void SkillDetailSet::runScreenEffect(const std::vector<PartsBattleObject*>& targets) {
    BattleBase* battle = PartsBattleObject::getBattle();
    // Counted before the effect is made, so that the callback() for a failed creation has
    // something to take back.
    pendingCount += 1;
    auto self = shared_from_this();
    PartsSkillEffect* effect;
    if (timing == kTimingOnEnd) {
        // Held until the animation ends: a wave may be cleared in between.
        std::vector<engine::RefPtr<PartsBattleObject>> held(targets.begin(), targets.end());
        effect = PartsSkillEffect::createEffect(m_effect_id, [this, held = std::move(held)] {
            // Reflection is tested when the animation ends here, whereas runTargetEffect() tests
            // it before the animation starts.
            for (const auto& t : held) applyWithReflect(t.get());
            callback();
        }, self);
    } else {
        effect = PartsSkillEffect::createEffect(m_effect_id, [this] { callback(); }, self);
    }
    if (!effect) {
        callback();
        return;
    }
    effect->setScaleX(user->isEnemySide ? -1.0f : 1.0f);
    effect->setPosition(kScreenEffectX, kScreenEffectY);
    battle->addChild(effect);
    // The callback above applies the row in this case; going on would apply it twice.
    if (timing == kTimingOnEnd) return;
    for (PartsBattleObject* t : targets) applyWithReflect(t);
}

void SkillDetailSet::runTargetEffect(PartsBattleObject* on) {
    if (on->isReflect(skill)) {
        showReflect(on);
        // The user now takes both the animation and the effect. The user's own reflection is not
        // tested, so a skill cannot bounce back and forth.
        on = user;
    }
    pendingCount += 1;
    // The effect holds this row until it calls back; the callbacks themselves stay small.
    const bool onEnd = timing == kTimingOnEnd;
    PartsSkillEffect* effect =
        onEnd ? PartsSkillEffect::createEffect(m_effect_id,
                                               [this, on] {
                                                   invoke(on);
                                                   callback();
                                               },
                                               shared_from_this())
              : PartsSkillEffect::createEffect(m_effect_id, [this] { callback(); }, shared_from_this());
    if (!effect) {
        callback();
        return;
    }
    // Follows the side of the one hit, not of the user, hence the opposite sign to the screen
    // effect: a party member striking an enemy gets 1 in both.
    effect->setScaleX(on->isEnemySide ? 1.0f : -1.0f);
    if (!onEnd) invoke(on);
    addEffect(m_effect_id, on, effect);
}

void SkillDetailSet::applyWithReflect(PartsBattleObject* on) {
    if (on->isReflect(skill)) {
        showReflect(on);
        on = user;
    }
    invoke(on);
}

void SkillDetailSet::addEffect(int effectId, PartsBattleObject* on, engine::Node* node) {
    if (!on || !node) return;
    const MData::Effect* effect = MDataTableSkillManager::getInstance()->getEffect(effectId);
    const float height = on->getSpriteHeight();
    // A missing effect row becomes -1, which matches no position and falls to the default.
    switch (effect ? effect->position : -1) {
        case kPositionMiddle: node->setPosition(0.0f, height * 0.5f); break;
        case kPositionTop: node->setPosition(0.0f, height); break;
        case kPositionFeet: node->setPosition(0.0f, 0.0f); break;
        default:
            // An animation left out of the scene would never end and the row would never
            // report back: it plays at the feet instead.
            GAME_ASSERT_REPORT();
            node->setPosition(0.0f, 0.0f);
            break;
    }
    on->addEffect(node);
}

void SkillDetailSet::callback() {
    pendingCount -= 1;
    if (pendingCount < 0) {
        // Already reported back: a second report would end the use twice.
        GAME_ASSERT_REPORT();
        return;
    }
    if (pendingCount == 0 && doneCallback) {
        // Copied first, since the call may lead to restart(), which would clear doneCallback while
        // it is still executing.
        Callback cb = doneCallback;
        cb();
    }
}
