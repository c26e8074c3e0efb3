/*
 * Creates the intro scene as an autoreleased node, registers the reader for the panel it holds and
 * later finds that panel by name, reporting when it is absent or of another type.
 */
#include "Csb/SceneArena/SceneArenaStart.h"

#include "Common/GameAssert.h"
#include "Csb/SceneArena/PartsArenaStart.h"
#include "Csb/SceneArena/PartsArenaStartReader.h"

SceneArenaStart* SceneArenaStart::create() {
    auto* scene = new SceneArenaStart();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void SceneArenaStart::onRegisterCustomClass() { PartsArenaStartReader::registerReader(); }

void SceneArenaStart::onAssignMemberVariable() {
    intro_ = dynamic_cast<PartsArenaStart*>(getChildByName("PartsArenaStart"));
    if (!intro_) GAME_ASSERT_REPORT();
}
