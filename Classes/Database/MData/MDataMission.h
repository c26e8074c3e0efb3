#pragma once

#include <string>
#include <vector>

namespace MData {

// One row of m_mission: mission groups; the id is also a record type.
struct Mission {
    int id = 0;
    std::string name;
};

}  // namespace MData

class MDataMission {
public:
    // Appends every row of m_mission, in table order.
    static void selectMission(std::vector<MData::Mission>& out);
};
