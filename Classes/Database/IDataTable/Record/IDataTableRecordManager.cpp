/*
 * Keeps the deed counters in a vector that matches i_record, and changes the table before memory.
 * Counters are found by mission id, which doubles as the type. The mission master list has to be
 * loaded before initVectors, which creates counters from it.
 */
#include "Database/IDataTable/Record/IDataTableRecordManager.h"

#include "Common/GameAssert.h"
#include "Database/IDataTable/Record/IDataTableRecord.h"

void IDataTableRecordManager::initVectors() {
    records_.clear();
    IDataTableRecord::selectRecord(records_);
    // Must follow the load: with an empty vector each counter would seem missing and be inserted
    // again.
    insertNotExistMission();
}

IData::Record* IDataTableRecordManager::findRecord(int type) {
    for (IData::Record& r : records_) {
        if (r.m_mission_id == type) return &r;
    }
    return nullptr;
}

int IDataTableRecordManager::getRecordCount(int type) const {
    for (const IData::Record& r : records_) {
        if (r.m_mission_id == type) return r.count;
    }
    GAME_ASSERT_REPORT();
    return 0;
}

bool IDataTableRecordManager::updateRecord(int amount, MDataTableMissionManager::MISSION_TYPE type) {
    IData::Record* record = findRecord(type);
    if (!record) {
        GAME_ASSERT_REPORT();
        return false;
    }
    if (!IDataTableRecord::updateRecord(amount, type)) return false;
    // The same sum as in the SQL: a count of 10 and an amount of -3 give 7 in both.
    record->count += amount;
    return true;
}

bool IDataTableRecordManager::insertRecord(MDataTableMissionManager::MISSION_TYPE type) {
    IData::Record record;
    record.m_mission_id = type;
    if (!IDataTableRecord::insertRecord(type, record.count, &record.i_record_id)) return false;
    records_.push_back(record);
    return true;
}

void IDataTableRecordManager::insertNotExistMission() {
    for (const MData::Mission& mission : MDataTableMissionManager::getInstance()->getMissionList()) {
        // Rows added by this loop are found too, so an id listed twice gets one counter.
        if (findRecord(mission.id)) continue;
        insertRecord(static_cast<MDataTableMissionManager::MISSION_TYPE>(mission.id));
    }
}
