#pragma once

#include <string>
#include <vector>

namespace MData {

// One row of m_audio: music files of quests.
struct Audio {
    int id = 0;
    std::string file_name;
};

}  // namespace MData

class MDataAudio {
public:
    // Appends every row of m_audio, in table order.
    static void selectAudio(std::vector<MData::Audio>& out);
};
