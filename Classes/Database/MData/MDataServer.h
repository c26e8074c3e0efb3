#pragma once

#include <string>
#include <vector>

namespace MData {

// One row of m_server: arena server addresses.
struct Server {
    int id = 0;
    std::string url;
    int type = 0;
};

}  // namespace MData

class MDataServer {
public:
    // Appends every row of m_server, in table order.
    static void selectServer(std::vector<MData::Server>& out);
};
