#pragma once

namespace IData {

// A row of i_mission: a mission step whose reward was taken.
struct Mission {
    int m_mission_detail_id = 0;
};

}  // namespace IData
