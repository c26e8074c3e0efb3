/*
 * Switches between top-level screens and decides what the back key does. changeScene looks the id
 * up in a table, registers the screen's reader, loads its layout, and replaces the running scene
 * with a new one holding that layout, a key listener and a touch effect layer. A released back key
 * travels from that listener to onBackKey, which consults the gacha state, the current id and the
 * popup stack in that order. The current and previous ids are kept in the singleton, both starting
 * at -1.
 */
#include "SceneManager.h"

#include "Common/GameAssert.h"
#include "Common/NativeLauncher.h"
#include "Common/PopupLayer.h"
#include "Common/PopupManager.h"
#include "Common/TouchEffectLayer.h"
#include "Csb/SceneArena/SceneArenaBattleReader.h"
#include "Csb/SceneArena/SceneArenaLoadingReader.h"
#include "Csb/SceneArena/SceneArenaReader.h"
#include "Csb/SceneArena/SceneArenaStartReader.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/SceneBattleReader.h"
#include "Csb/SceneBattle/SceneTutorialBattleReader.h"
#include "Csb/SceneDebug/SceneDebugCreateCharacterReader.h"
#include "Csb/SceneDebug/SceneDebugEffectReader.h"
#include "Csb/SceneDebug/SceneDebugMenuReader.h"
#include "Csb/SceneTitle/SceneTitleReader.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerKeyboard.h"
#include "engine/base/KeyCode.h"
#include "engine/base/Scene.h"
#include "engine/loader/LayoutLoader.h"

namespace {

struct SceneEntry {
    const char* readerName;
    const char* layoutFile;
    // Registers the screen's reader; none while the screen is not built, and its layout then
    // loads as plain nodes.
    void (*registerReader)();
};

// Indexed directly by SCENE_ID, so rows must stay in enum order; row 9, for example, is
// SCENE_ARENA_BATTLE. A row left off the end would be zero-filled, giving null names.
const SceneEntry kScenes[SceneManager::SCENE_COUNT] = {
    {"SceneBattleReader", "SceneBattle.csb", &SceneBattleReader::registerReader},
    {"SceneTitleReader", "SceneTitle.csb", &SceneTitleReader::registerReader},
    {"SceneDebugEffectReader", "SceneDebugEffect.csb", &SceneDebugEffectReader::registerReader},
    {"SceneDebugCreateCharacterReader", "SceneDebugCreateCharacter.csb", &SceneDebugCreateCharacterReader::registerReader},
    {"SceneDebugMenuReader", "SceneDebugMenu.csb", &SceneDebugMenuReader::registerReader},
    {"SceneTutorialBattleReader", "SceneTutorialBattle.csb", &SceneTutorialBattleReader::registerReader},
    {"SceneArenaReader", "SceneArena.csb", &SceneArenaReader::registerReader},
    {"SceneArenaStartReader", "SceneArenaStart.csb", &SceneArenaStartReader::registerReader},
    {"SceneArenaLoadingReader", "SceneArenaLoading.csb", &SceneArenaLoadingReader::registerReader},
    {"SceneArenaBattleReader", "SceneArenaBattle.csb", &SceneArenaBattleReader::registerReader},
    {"PartsGachaAnimeReader", "PartsGachaAnime.csb", nullptr},
    {"PartsGachaAnime11renReader", "PartsGachaAnime11ren.csb", nullptr},
};

engine::Node* loadScreen(const SceneEntry& entry) {
    // Registration comes first: a layout loaded without its reader gives plain nodes.
    if (entry.registerReader) entry.registerReader();
    engine::Node* root = engine::LayoutLoader::getInstance()->createNode(entry.layoutFile);
    if (root) return root;
    // The layouts are assets that must exist; an empty screen still lets the back key work.
    GAME_ASSERT_REPORT();
    root = engine::Node::create();
    root->setName(entry.layoutFile);
    return root;
}

const int kTouchEffectZOrder = 100000;

// Also rejects -1, the value the ids hold before the first change, and SCENE_COUNT itself.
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
    // Both ids move before loading, so code run by the load already sees the new screen: going
    // from 8 to 0 leaves before at 8 and current at 0. Reloading the same screen makes both equal.
    beforeSceneId = currentSceneId;
    currentSceneId = id;

    engine::Node* root = loadScreen(kScenes[id]);

    // A fresh listener for each screen, attached to its root node; the fallback root from
    // loadScreen gets one too.
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) { onKeyReleased(key); };
    auto* director = engine::Director::getInstance();
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, root);

    engine::Scene* scene = engine::Scene::create();
    scene->addChild(root);
    director->replaceScene(scene);

    auto* touchEffect = TouchEffectLayer::create();
    // The layer is a sibling of the layout root, so this order ranks it against the screen as a
    // whole.
    touchEffect->setLocalZOrder(kTouchEffectZOrder);
    scene->addChild(touchEffect);
}

void SceneManager::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::BACK) onBackKey();
}

void SceneManager::onBackKey() {
    auto* popups = PopupManager::getInstance();
    // The capsule machine and its results stand over the Summon tab without being popups: the
    // tab beneath must not close under them, and they end only by their own way back.
    if (BattleManager::getInstance()->getIsGachaing()) return;
    // Leaving the loading screen clears the popups whatever their backKeyCloses says, then opens
    // the battle screen.
    if (currentSceneId == SCENE_ARENA_LOADING) {
        popups->clear();
        changeScene(SCENE_BATTLE);
    } else if (popups->empty()) {
        NativeLauncher::finishDialog();
    } else if (popups->top()->backKeyCloses) {
        // A top popup with backKeyCloses false swallows the key; popups below it are not tried.
        popups->removeTopDialog();
    }
}
