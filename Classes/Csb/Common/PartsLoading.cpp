/*
 * Puts a touch-blocking overlay on the running scene and takes it off again. The static start and
 * stop calls only schedule one-shot timers on that scene: the start timer loads the layout and
 * adds it under kTag, the stop timer removes the child with that tag. The tag is thus the record
 * of whether an overlay is up. Entering the scene starts the animations and the touch listener,
 * and leaving it ends both.
 */
#include "Csb/Common/PartsLoading.h"

#include "Common/GameAssert.h"
#include "Common/PartsAnimation.h"
#include "Common/PartsAnimationReader.h"
#include "Csb/Common/PartsLoadingReader.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/Scene.h"
#include "engine/loader/ActionTimeline.h"
#include "engine/loader/LayoutLoader.h"

namespace {
bool isShown(engine::Scene* scene) {
    return scene->getChildByTag(PartsLoading::kTag) != nullptr;
}
}  // namespace

PartsLoading* PartsLoading::create() {
    auto* p = new PartsLoading();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

void PartsLoading::startLoading() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || isShown(scene)) return;
    scene->scheduleOnce(
        [scene](float) {
            // Two starts in one frame share the timer; one shown meanwhile is kept.
            if (isShown(scene)) return;
            // Registered before createNode, so that the loader can build the layout's root as a
            // PartsLoading.
            PartsLoadingReader::registerReader();
            engine::Node* overlay = engine::LayoutLoader::getInstance()->createNode(kLayoutFile);
            if (!overlay) {
                GAME_ASSERT_REPORT();
                return;
            }
            const engine::Size win = engine::Director::getInstance()->getWinSize();
            // A 640 by 960 window gives (320, 530).
            overlay->setPosition(win.width * 0.5f, win.height * 0.5f + kOffsetY);
            scene->addChild(overlay, kZOrder, kTag);
        },
        0.0f, kStartTimerKey);
}

void PartsLoading::stopLoading() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // The tag is looked up when the timer fires, so an overlay added after this call but before
    // then is removed too.
    scene->scheduleOnce([scene](float) { scene->removeChildByTag(kTag); }, 0.0f, kStopTimerKey);
}

void PartsLoading::onRegisterCustomClass() {
    PartsAnimationReader::registerReader();
}

void PartsLoading::onAssignMemberVariable() {
    character_ = dynamic_cast<PartsAnimation*>(getChildByName("FileNode_2"));
}

void PartsLoading::onEnter() {
    Layer::onEnter();
    if (engine::ActionTimeline* timeline = engine::LayoutLoader::getInstance()->createTimeline(kLayoutFile)) {
        runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
    }
    if (character_) {
        character_->startAnimationLoop(kCharacterAnimation);
    } else {
        GAME_ASSERT_REPORT();
    }
    // One listener per stay in the scene: onExit clears the pointer, and the next entry makes a
    // new one.
    if (listener_) return;
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // Returning true claims the touch; swallowing applies only to claimed touches.
    listener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_,
                                                                                                  this);
}

void PartsLoading::onExit() {
    // The timelines restart from frame 0 when the overlay comes back.
    stopAllActions();
    if (listener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
    listener_ = nullptr;
    Layer::onExit();
}
