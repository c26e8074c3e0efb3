#include "SceneManager.h"

#include "Common/GameAssert.h"
#include "Common/NativeLauncher.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerKeyboard.h"
#include "engine/base/KeyCode.h"
#include "engine/base/Scene.h"

namespace {

struct SceneEntry {
    const char* readerName;
    const char* layoutFile;
};

const SceneEntry kScenes[SceneManager::SCENE_COUNT] = {
    {"SceneBattleReader", "SceneBattle.csb"},
    {"SceneTitleReader", "SceneTitle.csb"},
    {"SceneDebugEffectReader", "SceneDebugEffect.csb"},
    {"SceneDebugCreateCharacterReader", "SceneDebugCreateCharacter.csb"},
    {"SceneDebugMenuReader", "SceneDebugMenu.csb"},
    {"SceneTutorialBattleReader", "SceneTutorialBattle.csb"},
    {"SceneArenaReader", "SceneArena.csb"},
    {"SceneArenaStartReader", "SceneArenaStart.csb"},
    {"SceneArenaLoadingReader", "SceneArenaLoading.csb"},
    {"SceneArenaBattleReader", "SceneArenaBattle.csb"},
    {"PartsGachaAnimeReader", "PartsGachaAnime.csb"},
    {"PartsGachaAnime11renReader", "PartsGachaAnime11ren.csb"},
};

bool isSceneId(int id) { return id >= 0 && id < SceneManager::SCENE_COUNT; }

}  // namespace

SceneManager* SceneManager::getInstance() {
    static SceneManager instance;
    return &instance;
}

const char* SceneManager::getReaderName(SCENE_ID id) { return isSceneId(id) ? kScenes[id].readerName : ""; }

const char* SceneManager::getLayoutFile(SCENE_ID id) { return isSceneId(id) ? kScenes[id].layoutFile : ""; }

void SceneManager::changeScene(SCENE_ID id) {
    // No caller passes another id; ignoring it keeps the current screen usable.
    if (!isSceneId(id)) {
        GAME_ASSERT_REPORT();
        return;
    }
    beforeSceneId = currentSceneId;
    currentSceneId = id;

    engine::Node* root = engine::Node::create();
    root->setName(getLayoutFile(id));

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) { onKeyReleased(key); };
    auto* director = engine::Director::getInstance();
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, root);

    engine::Scene* scene = engine::Scene::create();
    scene->addChild(root);
    director->replaceScene(scene);
}

void SceneManager::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::BACK) onBackKey();
}

void SceneManager::onBackKey() {
    NativeLauncher::finishDialog();
}
