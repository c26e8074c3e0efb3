#pragma once

#include <string>
#include <vector>

namespace MData {

// One row of m_file: background pictures of quests and of the arena.
struct File {
    int id = 0;
    std::string file_name;
};

}  // namespace MData

class MDataFile {
public:
    // Appends every row of m_file, in table order.
    static void selectFile(std::vector<MData::File>& out);
};
