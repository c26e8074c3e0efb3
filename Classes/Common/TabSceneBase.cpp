/*
 * Extends the popup with footer events: onEnter announces the tab by node name, so the name must
 * be set before the layer enters the scene, and onExit sends the reset.
 */
#include "Common/TabSceneBase.h"

#include "Common/PopupManager.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"

TabSceneBase* TabSceneBase::create() {
    auto* t = new TabSceneBase();
    if (!t->init()) {
        t->release();
        return nullptr;
    }
    t->autorelease();
    return t;
}

bool TabSceneBase::init() {
    if (!PopupLayer::init()) return false;
    // Runs before show pushes this layer, so it is not cleared itself.
    PopupManager::getInstance()->clear();
    setLocalZOrder(kPopupZOrder);
    return true;
}

void TabSceneBase::onEnter() {
    PopupLayer::onEnter();
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventTabBright, getName());
}

void TabSceneBase::onExit() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventTabReset);
    PopupLayer::onExit();
}
