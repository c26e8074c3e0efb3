#pragma once

#include <vector>

#include "Database/MData/MDataEffect.h"
#include "Database/MData/MDataSkill.h"
#include "Database/MData/MDataSkillDetail.h"
#include "Database/MData/MDataSkillDetailSet.h"
#include "Database/MDataManager/MDataSingleton.h"

// m_skill with its effects (m_skill_detail), which skill applies which (m_skill_detail_set) and
// the visual effects (m_effect).
class MDataTableSkillManager : public MDataSingleton<MDataTableSkillManager> {
public:
    const MData::Skill* getSkill(int id) const;
    const MData::SkillDetail* getSkillDetail(int id) const;
    const MData::Effect* getEffect(int id) const;
    // The skill's rows in table order.
    std::vector<MData::SkillDetailSet> getSkillDetailSet(int skillId) const;
    // True when any detail the skill applies heals.
    bool isHealEffect(int skillId) const;

    const std::vector<MData::Skill>& getSkillList() const { return skills_; }
    const std::vector<MData::Effect>& getEffectList() const { return effects_; }

private:
    friend class MDataSingleton<MDataTableSkillManager>;
    MDataTableSkillManager() = default;
    void initVectors();

    std::vector<MData::Skill> skills_;
    std::vector<MData::SkillDetail> details_;
    std::vector<MData::SkillDetailSet> detailSets_;
    std::vector<MData::Effect> effects_;
};
