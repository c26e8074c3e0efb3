/*
 * Keeps the ability rows in one vector, filled by initVectors() when getInstance() creates the
 * manager and only read afterwards, so returned pointers last until deleteInstance().
 */
#pragma once

#include <vector>

#include "Database/MData/MDataAbility.h"
#include "Database/MDataManager/MDataSingleton.h"

// m_ability: the abilities granted by characters and items.
class MDataAbilityManager : public MDataSingleton<MDataAbilityManager> {
public:
    const MData::Ability* getAbility(int id) const;
    const std::vector<MData::Ability>& getAbilityList() const { return abilities_; }

private:
    friend class MDataSingleton<MDataAbilityManager>;
    MDataAbilityManager() = default;
    void initVectors();

    std::vector<MData::Ability> abilities_;
};
