#pragma once

#include <vector>

#include "Database/IDataTable/Record/Record.h"
#include "Database/MDataManager/MDataSingleton.h"
#include "Database/MDataManager/MDataTableMissionManager.h"

// The deed counters, one per m_mission id, in memory. Loading creates the missing ones.
class IDataTableRecordManager : public MDataSingleton<IDataTableRecordManager> {
public:
    void initVectors();

    const std::vector<IData::Record>& getRecordVector() const { return records_; }
    // 0 after an assertion report when the type has no counter.
    int getRecordCount(int type) const;
    // amount may be negative (the arena points follow the server).
    bool updateRecord(int amount, MDataTableMissionManager::MISSION_TYPE type);
    bool insertRecord(MDataTableMissionManager::MISSION_TYPE type);
    // Every m_mission id without a counter gets one at 0.
    void insertNotExistMission();

private:
    friend class MDataSingleton<IDataTableRecordManager>;
    IDataTableRecordManager() = default;

    IData::Record* findRecord(int type);

    std::vector<IData::Record> records_;
};
