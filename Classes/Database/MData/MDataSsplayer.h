#pragma once

#include <string>
#include <vector>

namespace MData {

// One row of m_ssplayer: sprite animations.
struct Ssplayer {
    int id = 0;
    std::string file_name;
    int width = 0;
    int height = 0;
};

}  // namespace MData

class MDataSsplayer {
public:
    // Appends every row of m_ssplayer, in table order.
    static void selectSsplayer(std::vector<MData::Ssplayer>& out);
};
