#pragma once

#include <vector>

#include "Database/MData/MDataSsplayer.h"
#include "Database/MData/MDataSsplayerChangeParts.h"
#include "Database/MDataManager/MDataSingleton.h"

// m_ssplayer (sprite animations) and m_ssplayer_change_parts (texture swaps applied to them).
class MDataTableSSPlayerManager : public MDataSingleton<MDataTableSSPlayerManager> {
public:
    // nullptr after an assertion report when the animation is missing.
    const MData::Ssplayer* getSSPlayer(int id) const;
    // Appends every row of the set; true when there was at least one.
    bool selectSSPlayerChangePartsList(int setId, std::vector<MData::SsplayerChangeParts>& out) const;

private:
    friend class MDataSingleton<MDataTableSSPlayerManager>;
    MDataTableSSPlayerManager() = default;
    void initVectors();

    std::vector<MData::Ssplayer> players_;
    std::vector<MData::SsplayerChangeParts> changeParts_;
};
