#pragma once

#include <string>
#include <vector>

namespace MData {

// One row of m_ssplayer_change_parts: texture swaps applied to an animation.
struct SsplayerChangeParts {
    int id = 0;
    std::string part_image;
    std::string replace_image;
};

}  // namespace MData

class MDataSsplayerChangeParts {
public:
    // Appends every row of m_ssplayer_change_parts, in table order.
    static void selectSsplayerChangeParts(std::vector<MData::SsplayerChangeParts>& out);
};
