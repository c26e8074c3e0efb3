#pragma once

#include <string>
#include <vector>

namespace MData {

// One row of m_effect: visual effects of skills.
struct Effect {
    int id = 0;
    int ssplayer_id = 0;
    std::string name;
    int position = 0;
};

}  // namespace MData

class MDataEffect {
public:
    // Appends every row of m_effect, in table order.
    static void selectEffect(std::vector<MData::Effect>& out);
};
