/*
 * Loads the server rows and hands out one of the requested type at random.
 */
#include "Database/MDataManager/MDataServerManager.h"

#include "Common/GameAssert.h"
#include "Common/Utility.h"

void MDataServerManager::initVectors() {
    servers_.clear();
    MDataServer::selectServer(servers_);
}

const MData::Server* MDataServerManager::getServer(SERVER_TYPE type) const {
    std::vector<const MData::Server*> candidates;
    for (const MData::Server& server : servers_)
        if (server.type == type) candidates.push_back(&server);
    if (candidates.empty()) {
        GAME_ASSERT_REPORT();
        return nullptr;
    }
    // The empty check above keeps this modulo from dividing by zero; with 3 candidates, a draw of
    // 7 picks index 1.
    return candidates[static_cast<size_t>(Utility::random()) % candidates.size()];
}
