/*
 * Serves numbers and texts by id. initVectors() fills two vectors and then builds an index over
 * each; a getter asks the index for the row and reads its value. The constants name rows of the
 * parameter table, so the values stay in the data and only the ids are compiled in.
 */
#pragma once

#include <vector>

#include "Database/MData/MDataCommonParam.h"
#include "Database/MData/MDataCommonString.h"
#include "Database/MDataManager/MDataIdIndex.h"
#include "Database/MDataManager/MDataSingleton.h"

// m_common_param (tunable numbers) and m_common_string (fixed texts of the screens).
class MDataTableCommonManager : public MDataSingleton<MDataTableCommonManager> {
public:
    using kParamId = int;
    using kStringId = int;

    // The parameter ids the game asks for.
    static constexpr kParamId kParamTapPowerDivisor = 2;
    // The ids have gaps (3, 5, 10 and 25 have no constant here), so don't loop over them as a
    // range.
    static constexpr kParamId kParamDiamondCap = 4;
    static constexpr kParamId kParamCriticalDamageRate = 6;
    static constexpr kParamId kParamDiamondDropRate = 7;
    static constexpr kParamId kParamItemDropRate = 8;
    static constexpr kParamId kParamFirstCharacterId = 9;
    static constexpr kParamId kParamBoxCapacity = 11;
    // Values come back as float, which holds every whole number exactly only up to 16,777,216.
    static constexpr kParamId kParamCoinCap = 12;
    static constexpr kParamId kParamFeverDropBonus = 13;
    static constexpr kParamId kParamFeverCooldown = 14;
    static constexpr kParamId kParamFeverDuration = 15;
    static constexpr kParamId kParamFastForwardSpeed = 16;
    static constexpr kParamId kParamElementAdvantageRate = 17;
    static constexpr kParamId kParamElementDisadvantageRate = 18;
    static constexpr kParamId kParamSameElementRate = 19;
    static constexpr kParamId kParamSpecialSkillId = 20;
    static constexpr kParamId kParamMaxSkills = 21;
    static constexpr kParamId kParamSkillBuffRateMax = 22;
    static constexpr kParamId kParamSkillBuffRateMin = 23;
    static constexpr kParamId kParamSkillLevelPowerRate = 24;
    static constexpr kParamId kParamFirstBossClearDiamonds = 26;
    static constexpr kParamId kParamLoginBonusDiamonds = 27;
    static constexpr kParamId kParamBattleAdvertInterval = 28;
    static constexpr kParamId kParamTitleAdvertInterval = 29;
    // A missing row reads as 0, so a caller that divides by this must rule out zero first.
    static constexpr kParamId kParamAilmentAtbDivisor = 30;
    // The ids rise as the rarity in the names falls, 31 for 4 and 33 for 2, so adding the rarity
    // to a base id would pick the wrong row.
    static constexpr kParamId kParamMaxLevelRarity4 = 31;
    static constexpr kParamId kParamMaxLevelRarity3 = 32;
    static constexpr kParamId kParamMaxLevelRarity2 = 33;
    static constexpr kParamId kParamMaxLevelOther = 34;
    static constexpr kParamId kParamRewardMovieInterval = 35;
    static constexpr kParamId kParamSkillUsesPerLevel = 36;
    static constexpr kParamId kParamAttackSkillId = 37;
    static constexpr kParamId kParamTapSkillId = 38;

    // 0 when the id is missing.
    float getCommonParam(kParamId id) const;
    // nullptr when the id is missing.
    const char* getCommonString(kStringId id) const;

private:
    // Lets getInstance() reach the private constructor and initVectors().
    friend class MDataSingleton<MDataTableCommonManager>;
    MDataTableCommonManager() = default;
    void initVectors();

    // Inserting or reordering rows here without rebuilding the indexes would make lookups return
    // the wrong row.
    std::vector<MData::CommonParam> params_;
    std::vector<MData::CommonString> strings_;
    // Ids from 0 to 4095 are found by array position, others through a hash map.
    MDataIdIndex paramIndex_;
    MDataIdIndex stringIndex_;
};
