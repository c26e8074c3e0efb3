#include "Csb/SceneBattle/Skill/SkillDetailSet.h"

#include "Database/MData/MDataSkillDetail.h"

void SkillDetailSet::setDetail(const MData::SkillDetail& detail) {
    detailId = detail.id;
    name = detail.name;
    log_text = detail.log_text;
    type = detail.type;
    value = detail.value;
    value2 = detail.value2;
    duration = detail.duration;
}
