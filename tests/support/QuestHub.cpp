#include "support/QuestHub.h"

#include "Csb/SceneBattle/SceneBattle.h"
#include "SceneManager.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "support/HeadlessStage.h"

SceneBattle* enterQuestHub(HeadlessStage& stage) {
    SceneManager::getInstance()->changeScene(SceneManager::SCENE_BATTLE);
    for (int i = 0; i < 300; ++i) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        auto* hub = scene && !scene->getChildren().empty()
                        ? dynamic_cast<SceneBattle*>(scene->getChildren().front())
                        : nullptr;
        if (hub && hub->battleState == SceneBattle::STATE_RUNNING) return hub;
        stage.frames(1);
    }
    return nullptr;
}
