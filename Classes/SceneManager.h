#pragma once

namespace engine {
class Node;
enum class KeyCode : int;
}

// Owns the table of top-level scenes and every change between them.
class SceneManager {
public:
    enum SCENE_ID {
        SCENE_BATTLE = 0,
        SCENE_TITLE = 1,
        SCENE_DEBUG_EFFECT = 2,
        SCENE_DEBUG_CREATE_CHARACTER = 3,
        SCENE_DEBUG_MENU = 4,
        SCENE_TUTORIAL_BATTLE = 5,
        SCENE_ARENA = 6,
        SCENE_ARENA_START = 7,
        SCENE_ARENA_LOADING = 8,
        SCENE_ARENA_BATTLE = 9,
        SCENE_GACHA_ANIME = 10,
        SCENE_GACHA_ANIME_11REN = 11,
        SCENE_COUNT = 12,
    };

    static SceneManager* getInstance();

    void changeScene(SCENE_ID id);
    int getBeforeSceneId() const { return beforeSceneId; }
    int getCurrentSceneId() const { return currentSceneId; }

    static const char* getReaderName(SCENE_ID id);
    static const char* getLayoutFile(SCENE_ID id);

    // The back key of the device (Escape on the desktop), on release.
    void onBackKey();

    bool returnToGacha = false;
    int currentSceneId = -1;
    int beforeSceneId = -1;

private:
    SceneManager() = default;
    void onKeyReleased(engine::KeyCode key);
};
