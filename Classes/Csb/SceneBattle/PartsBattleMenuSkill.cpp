/*
 * Fills the scroll view with one icon per skill slot of a battle object and turns touches into
 * actions. The icon callbacks keep an index, not a pointer, and slotAt resolves it when the touch
 * comes. A tap runs the skill on the object and then has the battle close the command.
 */
#include "Csb/SceneBattle/PartsBattleMenuSkill.h"

#include "Csb/SceneBattle/BattleBase.h"
#include "Csb/SceneBattle/PartsSkillIcon.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

PartsBattleMenuSkill* PartsBattleMenuSkill::create() {
    auto* row = new PartsBattleMenuSkill();
    if (!row->init()) {
        row->release();
        return nullptr;
    }
    row->autorelease();
    return row;
}

void PartsBattleMenuSkill::clear() {
    for (PartsSkillIcon* icon : icons_) icon->removeFromParent();
    icons_.clear();
    object_ = nullptr;
    if (scrollView_) scrollView_->setInnerContainerSize(engine::Size(kWidth, kHeight));
}

// Slot 0 is the normal skill, so list entries are shifted by one: with two skills, k = 2 gives
// skills[1] and k = 3 gives null. Testing k == 0 first keeps the unsigned k - 1 from wrapping.
PartsBattleObject::Skill* PartsBattleMenuSkill::slotAt(size_t k) const {
    if (!object_) return nullptr;
    if (k == 0) return &object_->normalSkill;
    return k - 1 < object_->skills.size() ? &object_->skills[k - 1] : nullptr;
}

void PartsBattleMenuSkill::initSkillIconList(PartsBattleObject* object) {
    clear();
    object_ = object;
    if (!object) return;
    const size_t count = object->skills.size() + 1;
    // Starting at the view's width keeps a short row from shrinking the container. With icons 100
    // wide, k = 2 sits at 330 and needs 460, so 640 stays; k = 4 sits at 630 and widens it to 760.
    float right = kWidth;
    for (size_t k = 0; k < count; ++k) {
        const PartsBattleObject::Skill* skill = slotAt(k);
        PartsSkillIcon* icon = PartsSkillIcon::createNode();
        if (!icon) continue;
        const float width = icon->getContentSize().width;
        const float x = static_cast<float>(k) * (kIconGap + width) + kFirstIconX;
        icon->setPosition(x, 0.0f);
        icon->setSkill(skill->category, skill->uses, skill->maxUses, skill->name, object->canSkill(*skill));
        icon->tapCallback = [this, k] {
            // Closing the menu removes the icon whose callback this is: hold it until done.
            engine::RefPtr<PartsSkillIcon> hold(icons_[k]);
            selectSkill(k);
        };
        icon->longTapCallback = [this, k] {
            if (detailCallback) detailCallback(slotAt(k));
        };
        icon->longTapEndCallback = [this] {
            if (detailCallback) detailCallback(nullptr);
        };
        scrollView_->addChild(icon);
        icons_.push_back(icon);
        right = std::max(right, x + width + kFirstIconX);
    }
    scrollView_->setInnerContainerSize(engine::Size(right, kHeight));
}

// Checked again at the tap, as uses and ailments may have changed since the icons were made.
void PartsBattleMenuSkill::selectSkill(size_t k) {
    PartsBattleObject::Skill* skill = slotAt(k);
    if (!skill || skill->uses == 0 || !object_->canSkill(*skill)) return;
    PartsBattleObject* object = object_;
    object->runSkillPublic(skill);
    // Closing the menu clears this row: nothing of it is read after this.
    if (BattleBase* battle = PartsBattleObject::getBattle()) battle->closeCommand();
}
