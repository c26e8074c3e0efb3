#pragma once

namespace IData {

// A row of i_quest: how far the player got in one quest.
struct Quest {
    int m_quest_id = 0;
    int floor_clear_count = 0;
    int clear_status = 0;  // 0 boss not challenged, 1 challenged, 2 defeated
};

}  // namespace IData
