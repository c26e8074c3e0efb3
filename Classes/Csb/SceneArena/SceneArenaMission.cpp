/*
 * Opens the mission list with the arena's missions only: SceneMission supplies the screen, and the
 * override here supplies its data.
 */
#include "Csb/SceneArena/SceneArenaMission.h"

#include "Csb/SceneArena/SceneArenaMissionReader.h"
#include "Work/WorkMission.h"
#include "engine/loader/LayoutLoader.h"

SceneArenaMission* SceneArenaMission::create() {
    auto* s = new SceneArenaMission();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

SceneArenaMission* SceneArenaMission::createFromLayout() {
    // The reader has to be known before the layout is loaded. A root node of another type gives
    // null.
    SceneArenaMissionReader::registerReader();
    return dynamic_cast<SceneArenaMission*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

std::vector<MData::MissionDetail> SceneArenaMission::getMissionDetailVector() {
    return WorkMission::getMissionDetails(MDataTableMissionManager::TYPE_ARENA);
}
