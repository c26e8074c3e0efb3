#pragma once

#include <vector>

namespace MData {

// One row of m_common_param: numeric game constants.
struct CommonParam {
    int id = 0;
    float value = 0.0f;
};

}  // namespace MData

class MDataCommonParam {
public:
    // Appends every row of m_common_param, in table order.
    static void selectCommonParam(std::vector<MData::CommonParam>& out);
};
