#pragma once

namespace IData {

// A row of i_record: the counter of one kind of deed.
struct Record {
    int i_record_id = 0;
    int m_mission_id = 0;  // the record type
    int count = 0;
};

}  // namespace IData
