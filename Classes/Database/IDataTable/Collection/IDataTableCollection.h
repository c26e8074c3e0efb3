#pragma once

#include <vector>

// The statements of i_collection_character.
class IDataTableCollection {
public:
    // A master character the player has owned at least once.
    struct Collection {
        int m_character_id = 0;
    };

    static void selectCollection(std::vector<Collection>& out);
    static bool insertCollection(int masterId);
};
