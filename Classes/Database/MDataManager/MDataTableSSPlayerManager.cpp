/*
 * Loads the animations and part swaps, and serves one animation by id or all swaps of a set.
 */
#include "Database/MDataManager/MDataTableSSPlayerManager.h"

#include "Common/GameAssert.h"
#include "Database/MDataManager/MDataLookup.h"

void MDataTableSSPlayerManager::initVectors() {
    players_.clear();
    changeParts_.clear();
    MDataSsplayer::selectSsplayer(players_);
    MDataSsplayerChangeParts::selectSsplayerChangeParts(changeParts_);
}

const MData::Ssplayer* MDataTableSSPlayerManager::getSSPlayer(int id) const {
    const MData::Ssplayer* player = MDataLookup::findById(players_, id);
    if (!player) GAME_ASSERT_REPORT();
    return player;
}

bool MDataTableSSPlayerManager::selectSSPlayerChangePartsList(
    int setId, std::vector<MData::SsplayerChangeParts>& out) const {
    // out may already hold rows, so success is judged by growth: starting with 3 rows and ending
    // with 3 gives false.
    const size_t before = out.size();
    MDataLookup::appendIf(changeParts_, out, [setId](const auto& row) { return row.id == setId; });
    return out.size() > before;
}
