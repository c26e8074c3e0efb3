#pragma once

#include <memory>

namespace MData {
struct SkillDetailSet;
}
class PartsBattleObject;
class SkillDetailSet;

// Maps an effect row's detail type to the effect class that applies it.
class SkillDetailSetFactory {
public:
    // The row copied, with user, level and skill id set; empty (after a diagnostic line) for a
    // missing detail or a type no class applies.
    static std::shared_ptr<SkillDetailSet> createSkillDetail(int skillId, int level, const MData::SkillDetailSet* row,
                                                             PartsBattleObject* user);
    // The effect class for a detail type; empty for a type no class applies.
    static std::shared_ptr<SkillDetailSet> createForType(int detailType);
};
