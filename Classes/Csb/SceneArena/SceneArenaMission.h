#pragma once

#include <vector>

#include "Csb/SceneMission/SceneMission.h"

// The arena missions ("SceneArenaMission.csb"): the mission list over the arena's steps.
class SceneArenaMission : public SceneMission {
public:
    static constexpr const char* kLayoutFile = "SceneArenaMission.csb";

    static SceneArenaMission* create();
    static SceneArenaMission* createFromLayout();

    std::vector<MData::MissionDetail> getMissionDetailVector() override;

protected:
    SceneArenaMission() = default;
};
