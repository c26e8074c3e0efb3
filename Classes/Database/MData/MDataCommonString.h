#pragma once

#include <string>
#include <vector>

namespace MData {

// One row of m_common_string: fixed texts of the screens.
struct CommonString {
    int id = 0;
    std::string text;
};

}  // namespace MData

class MDataCommonString {
public:
    // Appends every row of m_common_string, in table order.
    static void selectCommonString(std::vector<MData::CommonString>& out);
};
