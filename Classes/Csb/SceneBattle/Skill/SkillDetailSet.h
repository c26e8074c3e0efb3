#pragma once

#include <functional>
#include <string>

namespace MData {
struct Skill;
struct SkillDetail;
}  // namespace MData
class PartsBattleObject;

// One effect row of a skill in action: the row's columns, its user, the detail it applies and
// the skill row in use. Each effect kind applies itself to one target in invoke().
class SkillDetailSet {
public:
    virtual ~SkillDetailSet() = default;
    virtual void invoke(PartsBattleObject* target) = 0;

    void invokeFirst(PartsBattleObject* target) { invoke(target); }
    // Takes the detail row's columns.
    void setDetail(const MData::SkillDetail& detail);

    // m_skill_detail_set
    int id = 0;
    int m_skill_id = 0;
    int m_skill_detail_id = 0;
    int rate = 0;
    int m_effect_id = 0;
    int target = 0;
    int timing = 0;

    PartsBattleObject* user = nullptr;
    bool isTap = false;
    std::function<void()> doneCallback;

    // m_skill_detail
    int detailId = 0;
    std::string name;
    std::string log_text;
    int type = 0;
    int value = 0;
    int value2 = 0;
    int duration = 0;

    int skillId = 0;
    int pendingCount = 0;
    const MData::Skill* skill = nullptr;
    int level = 1;
};
