#pragma once

#include <string>
#include <vector>

namespace MData {

// One row of m_help: help pages.
struct Help {
    int id = 0;
    std::string title;
    std::string body;
    std::string layout_file;
};

}  // namespace MData

class MDataHelp {
public:
    // Appends every row of m_help, in table order.
    static void selectHelp(std::vector<MData::Help>& out);
};
