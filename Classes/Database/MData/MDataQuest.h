#pragma once

#include <string>
#include <vector>

namespace MData {

// One row of m_quest: quests.
struct Quest {
    int id = 0;
    int stage = 0;
    int kind = 0;
    std::string name;
    int enemy_level = 0;
    int boss_level = 0;
    int background_file_id = 0;
    int floor_count = 0;
    int bgm_audio_id = 0;
    int boss_bgm_audio_id = 0;
};

}  // namespace MData

class MDataQuest {
public:
    // Appends every row of m_quest, in table order.
    static void selectQuest(std::vector<MData::Quest>& out);
};
