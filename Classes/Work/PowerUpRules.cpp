/*
 * Works out merged skill lists, which synthesis icons respond, and the running sale. SellSelection
 * is the only part with state: its total must change together with its price map.
 */
#include "Work/PowerUpRules.h"

#include <algorithm>

std::vector<PowerUpRules::Skill> PowerUpRules::mergeSkills(const std::vector<Skill>& base,
                                                           const std::vector<Skill>& material,
                                                           int fixedSkillId) {
    std::vector<Skill> merged = base;
    for (const Skill& skill : material) {
        if (skill.m_skill_id == fixedSkillId) continue;
        auto same = std::find_if(merged.begin(), merged.end(),
                                 [&](const Skill& s) { return s.m_skill_id == skill.m_skill_id; });
        // A skill appended here is found by later material entries, so a repeated id adds its
        // level to it.
        if (same == merged.end()) {
            merged.push_back(skill);
            continue;
        }
        // 2 + 3 stays 5, because the bonus needs a sum above 5.
        const int sum = same->level + skill.level;
        same->level = sum > kMergeBonusFrom ? sum + kMergeBonusFrom : sum;
    }
    return merged;
}

bool PowerUpRules::isSynthesisIconEnabled(const SynthesisIcon& icon, const SynthesisChoice& choice) {
    const bool chosen = icon.iCharacterId == choice.baseId || icon.iCharacterId == choice.materialId;
    // Without a base everyone is selectable, party members included.
    if (choice.baseId == 0) return true;
    if (icon.inParty || choice.materialId != 0) return chosen;
    return icon.element == choice.baseElement;
}

void PowerUpRules::SellSelection::toggle(int iCharacterId, int price) {
    auto it = prices_.find(iCharacterId);
    if (it != prices_.end()) {
        // Subtracts the stored price, not the argument, so a price that has changed since cannot
        // skew the total.
        total_ -= it->second;
        prices_.erase(it);
        return;
    }
    prices_.emplace(iCharacterId, price);
    total_ += price;
}

void PowerUpRules::SellSelection::clear() {
    prices_.clear();
    total_ = 0;
}
