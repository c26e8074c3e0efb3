#pragma once

#include <unordered_map>
#include <vector>

#include "Database/IDataTable/Character/IDataTableCharacter.h"

// The rules of the sell and synthesis pages as plain values: who may be picked, the running
// sale, and the skills a base keeps after a synthesis. The pages only wire their icons to these.
class PowerUpRules {
public:
    using Skill = IDataTableCharacter::Skill;

    // A merged level above this one earns a bonus of the same amount (3 + 3 gives 11).
    static constexpr int kMergeBonusFrom = 5;

    // The base's skills in their order, then the material's: the fixed skill is not taken over,
    // a skill both have adds the levels up, any other is appended as the material's record.
    static std::vector<Skill> mergeSkills(const std::vector<Skill>& base, const std::vector<Skill>& material,
                                          int fixedSkillId);

    // One icon of the synthesis grid as the page sees it.
    struct SynthesisIcon {
        int iCharacterId = 0;
        bool inParty = false;
        int element = 0;
    };
    // What the page has chosen (ids 0 = none) and the base's element.
    struct SynthesisChoice {
        int baseId = 0;
        int materialId = 0;
        int baseElement = 0;
    };
    // A party member may only be the base; a material is a bench character of the base's
    // element; once both are chosen only they answer.
    static bool isSynthesisIconEnabled(const SynthesisIcon& icon, const SynthesisChoice& choice);

    // The characters picked for sale with their prices, and the total.
    class SellSelection {
    public:
        // Adds the character at price, or takes it out again with the price it was added at.
        void toggle(int iCharacterId, int price);
        bool contains(int iCharacterId) const { return prices_.count(iCharacterId) != 0; }
        // Drops characters that no longer exist; keeps the total equal to the prices left.
        template <typename Exists>
        void keepOnly(Exists exists) {
            for (auto it = prices_.begin(); it != prices_.end();) {
                if (exists(it->first)) {
                    ++it;
                } else {
                    total_ -= it->second;
                    it = prices_.erase(it);
                }
            }
        }
        void clear();
        int count() const { return static_cast<int>(prices_.size()); }
        int total() const { return total_; }
        const std::unordered_map<int, int>& prices() const { return prices_; }

    private:
        std::unordered_map<int, int> prices_;
        int total_ = 0;
    };
};
