/*
 * Gives the developer screens shared button wiring and a result popup; backTo is onRelease with a
 * scene change as its action.
 */
#include "Csb/SceneDebug/DebugScreens.h"

#include "Common/GameAssert.h"
#include "Csb/Common/PartsPopup.h"
#include "SceneManager.h"
#include "engine/ui/Button.h"

void DebugScreens::showResult(const std::string& text) {
    if (!PartsPopup::createPopup(text, nullptr)) GAME_ASSERT_REPORT();
}

void DebugScreens::onRelease(engine::Button* button, std::function<void()> action) {
    if (!button) {
        GAME_ASSERT_REPORT();
        return;
    }
    button->setPressedActionEnabled(true);
    button->addTouchEventListener([action](engine::Ref*, engine::Widget::TouchEventType type) {
        // The other touch events are ignored, so pressing down or a cancelled touch does not run
        // the action.
        if (type == engine::Widget::TouchEventType::ENDED) action();
    });
}

void DebugScreens::backTo(engine::Button* button, int sceneId) {
    onRelease(button, [sceneId] {
        SceneManager::getInstance()->changeScene(static_cast<SceneManager::SCENE_ID>(sceneId));
    });
}
