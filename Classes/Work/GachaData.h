#pragma once

namespace gacha {

// One result of an eleven-draw.
struct GachaData {
    int i_character_id = 0;
    int m_character_id = 0;
    int rarity = 0;
    // Already in the collection before this copy was drawn (a second copy of a new kind counts).
    bool was_collected = false;
};

}  // namespace gacha
