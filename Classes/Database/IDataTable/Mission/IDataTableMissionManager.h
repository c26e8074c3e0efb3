/*
 * Declares the in-memory copy of i_mission, which initVectors loads and insertMission extends.
 */
#pragma once

#include <vector>

#include "Database/MDataManager/MDataSingleton.h"
#include "Database/IDataTable/Mission/Mission.h"

// The mission steps whose reward was taken, in memory.
class IDataTableMissionManager : public MDataSingleton<IDataTableMissionManager> {
public:
    void initVectors();

    // The reference shows later changes, but iterators and element pointers may not outlive an
    // insert or reload.
    const std::vector<IData::Mission>& getMissionVector() const { return missions_; }
    bool existMission(int detailId) const;
    bool insertMission(int detailId);

private:
    friend class MDataSingleton<IDataTableMissionManager>;
    IDataTableMissionManager() = default;

    std::vector<IData::Mission> missions_;
};
