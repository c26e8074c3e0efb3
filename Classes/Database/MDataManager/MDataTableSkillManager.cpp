/*
 * Loads the skills, their details, the links between the two and the visual effects. A link row
 * ties m_skill_id to m_skill_detail_id: getSkillDetailSet() copies a skill's links, while
 * isHealEffect() follows them to the details.
 */
#include "Database/MDataManager/MDataTableSkillManager.h"

#include "Database/MDataManager/MDataLookup.h"

namespace {

const int kDetailTypeHeal = 1;

}  // namespace

void MDataTableSkillManager::initVectors() {
    skills_.clear();
    details_.clear();
    detailSets_.clear();
    effects_.clear();
    MDataSkill::selectSkill(skills_);
    MDataSkillDetail::selectSkillDetail(details_);
    MDataSkillDetailSet::selectSkillDetailSet(detailSets_);
    MDataEffect::selectEffect(effects_);
}

const MData::Skill* MDataTableSkillManager::getSkill(int id) const {
    return MDataLookup::findById(skills_, id);
}

const MData::SkillDetail* MDataTableSkillManager::getSkillDetail(int id) const {
    return MDataLookup::findById(details_, id);
}

const MData::Effect* MDataTableSkillManager::getEffect(int id) const {
    return MDataLookup::findById(effects_, id);
}

std::vector<MData::SkillDetailSet> MDataTableSkillManager::getSkillDetailSet(int skillId) const {
    return MDataLookup::copyIf(detailSets_, [skillId](const auto& row) { return row.m_skill_id == skillId; });
}

// Stops at the first healing detail, so one is enough even if the skill's other details are of
// different types. A skill without links gives false.
bool MDataTableSkillManager::isHealEffect(int skillId) const {
    for (const MData::SkillDetailSet& set : detailSets_) {
        if (set.m_skill_id != skillId) continue;
        const MData::SkillDetail* detail = getSkillDetail(set.m_skill_detail_id);
        // A link whose detail row is missing is passed over, and the search goes on.
        if (detail && detail->type == kDetailTypeHeal) return true;
    }
    return false;
}
