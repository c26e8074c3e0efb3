/*
 * Pages through the ailments of one battle participant on a fixed row of icons. It holds no list
 * of ailments itself: at every step rebuild asks the functions in owner_ afresh, in the order of
 * the table below. start checks those functions and begins the updates, and update counts down to
 * the next step and hides the list while the owner is dead. page_ carries the position from one
 * step to the next.
 */
#include "Csb/SceneBattle/PartsStatusBugList.h"

#include <cstdio>

#include "Common/GameAssert.h"
#include "Csb/SceneBattle/BattleTypes.h"
#include "Csb/SceneBattle/PartsStatusBugIcon.h"
#include "Csb/SceneBattle/PartsStatusBugIconReader.h"
#include "Csb/SceneBattle/PartsStatusBugListReader.h"
#include "engine/loader/LayoutLoader.h"

namespace {

struct Shown {
    SKILL_DETAIL_TYPE detailType;
    int icon;  // PartsStatusBugIcon::STATUS_BUG_TYPE
    // True when the ailment is listed only while the one who caused it is alive.
    bool needsLiveSource;
};

using T = SKILL_DETAIL_TYPE;

// In the order they are listed. A cover or anger whose source has fallen no longer binds.
constexpr Shown kOrder[] = {
    {T::POISON, PartsStatusBugIcon::POISON, false},
    {T::REGENERATION, PartsStatusBugIcon::REGENERATION, false},
    {T::PARALYSIS, PartsStatusBugIcon::PARALYSIS, false},
    {T::SLEEP, PartsStatusBugIcon::SLEEP, false},
    {T::PANIC, PartsStatusBugIcon::PANIC, false},
    {T::COVER, PartsStatusBugIcon::COVER, true},
    {T::ANGER, PartsStatusBugIcon::ANGER, true},
    {T::ATTACK_BAN, PartsStatusBugIcon::ATTACK_BAN, false},
    {T::SKILL_BAN, PartsStatusBugIcon::SKILL_BAN, false},
    {T::REFLECT_ATTACK, PartsStatusBugIcon::REFLECT_ATTACK, false},
    {T::REFLECT_MAGIC, PartsStatusBugIcon::REFLECT_MAGIC, false},
};
constexpr int kShownCount = sizeof kOrder / sizeof kOrder[0];

}  // namespace

PartsStatusBugList* PartsStatusBugList::create() {
    auto* l = new PartsStatusBugList();
    if (!l->init()) {
        l->release();
        return nullptr;
    }
    l->autorelease();
    return l;
}

PartsStatusBugList* PartsStatusBugList::createNode() {
    PartsStatusBugListReader::registerReader();
    auto* l = dynamic_cast<PartsStatusBugList*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
    if (!l) GAME_ASSERT_REPORT();
    return l;
}

void PartsStatusBugList::onRegisterCustomClass() {
    // The icons inside the layout need this reader to be created as PartsStatusBugIcon; otherwise
    // the casts in onAssignMemberVariable give null.
    PartsStatusBugIconReader::registerReader();
}

void PartsStatusBugList::onAssignMemberVariable() {
    for (int i = 0; i < kIconCount; ++i) {
        char name[8];
        snprintf(name, sizeof name, "icon%d", i);
        icons_[i] = dynamic_cast<PartsStatusBugIcon*>(getChildByName(name));
        if (!icons_[i]) GAME_ASSERT_REPORT();
    }
    // Nothing is known about the owner yet.
    setVisible(false);
}

PartsStatusBugIcon* PartsStatusBugList::getIcon(int index) const {
    return index >= 0 && index < kIconCount ? icons_[index] : nullptr;
}

void PartsStatusBugList::start() {
    // Needs owner_ to be filled in beforehand. If a function is missing, updates still run, but
    // ownerIsDead keeps the list hidden.
    if (!owner_.isDead || !owner_.hasStatusBug || !owner_.isStatusBugSourceAlive) GAME_ASSERT_REPORT();
    scheduleUpdate();
}

void PartsStatusBugList::update(float dt) {
    if (ownerIsDead()) {
        // Hidden but still updated, so the list can return if the owner is alive again; the
        // countdown stands still meanwhile.
        setVisible(false);
        return;
    }
    untilNextStep_ -= dt;
    if (untilNextStep_ > 0.0f) return;
    // Starts again from the full interval, so a long frame causes one step and not several.
    untilNextStep_ = kInterval;
    rebuild();
}

// The functions are tested before isDead is called. rebuild calls the other two without a test, so
// update must ask here first.
bool PartsStatusBugList::ownerIsDead() const {
    // Without an owner there is nothing to show either.
    return !owner_.isDead || !owner_.hasStatusBug || !owner_.isStatusBugSourceAlive || owner_.isDead();
}

void PartsStatusBugList::rebuild() {
    // One place for each table row, which is enough even when every ailment is active.
    int shown[kShownCount];
    int count = 0;
    for (const Shown& s : kOrder) {
        if (!owner_.hasStatusBug(static_cast<int>(s.detailType))) continue;
        if (s.needsLiveSource && !owner_.isStatusBugSourceAlive(static_cast<int>(s.detailType))) continue;
        shown[count++] = s.icon;
    }
    if (count == 0) {
        setVisible(false);
        return;
    }
    setVisible(true);
    // A last page may fill fewer icons than the one before, so all are hidden before some are
    // shown again.
    for (PartsStatusBugIcon* icon : icons_) {
        if (icon) icon->setVisible(false);
    }
    int first = page_ * kIconCount;
    // With 3 icons and 5 ailments, page 0 shows entries 0 to 2 and page 1 shows 3 and 4; page 2
    // would start at 6, so it wraps to 0. The same test covers ailments that ended since the last
    // step.
    if (first >= count) {
        page_ = 0;
        first = 0;
    }
    for (int i = 0; i < kIconCount && first + i < count; ++i) {
        if (!icons_[i]) continue;
        icons_[i]->setStatusBugType(shown[first + i]);
        icons_[i]->setVisible(true);
    }
    // Moves on for the next step; with a single page, the test above brings it back to 0 each
    // time.
    ++page_;
}
