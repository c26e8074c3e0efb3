#pragma once

#include <vector>

#include "Database/MData/MDataServer.h"
#include "Database/MDataManager/MDataSingleton.h"

// m_server: the base addresses of the arena servers.
class MDataServerManager : public MDataSingleton<MDataServerManager> {
public:
    enum SERVER_TYPE : int { SERVER_TYPE_GAME = 0 };

    // A row of that type chosen afresh at random on every call, spreading requests over the
    // servers; nullptr after an assertion report when the type has no row.
    const MData::Server* getServer(SERVER_TYPE type) const;

    const std::vector<MData::Server>& getServerList() const { return servers_; }

private:
    friend class MDataSingleton<MDataServerManager>;
    MDataServerManager() = default;
    void initVectors();

    std::vector<MData::Server> servers_;
};
