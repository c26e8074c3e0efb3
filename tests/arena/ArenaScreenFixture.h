#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Common/PopupManager.h"
#include "SceneManager.h"
#include "support/ArenaTestEnv.h"

class HeadlessStage;
namespace engine {
class Node;
}

// The arena screens on the headless backend over a fresh installation: frames are stepped one
// at a time, and while a request is out the frame waits for its reply, as headless runs do.
class ArenaScreenFixture : public ArenaTestEnv {
protected:
    ArenaScreenFixture();
    ~ArenaScreenFixture() override;
    void SetUp() override;
    void TearDown() override;

    // Steps frames until done() holds; false after `seconds` of game time.
    bool runUntil(const std::function<bool()>& done, double seconds = 120.0);
    void frames(long count);

    template <typename Screen>
    static Screen* running() {
        return dynamic_cast<Screen*>(root());
    }
    template <typename Screen>
    static Screen* topPopup() {
        return dynamic_cast<Screen*>(PopupManager::getInstance()->top());
    }
    static engine::Node* root();
    static int sceneId() { return SceneManager::getInstance()->getCurrentSceneId(); }
    static void changeScene(SceneManager::SCENE_ID id) { SceneManager::getInstance()->changeScene(id); }
    // The text of the message popup on top, or "<none>".
    static std::string popupText();
    // The label of that name below node, at any depth; "<none>" without one.
    static std::string textOf(engine::Node* node, const std::string& name);
    static engine::Node* findNamed(engine::Node* node, const std::string& name);

    // Opens the arena from the loading scene and waits for the home; false if it never came.
    bool enterArena();

private:
    std::unique_ptr<HeadlessStage> stage_;
};
