/*
 * Loads a looping timeline and starts it from frame 0 whenever the node enters, replacing the one
 * from an earlier entry.
 */
#include "Common/PartsLightcircle.h"

#include "Common/GameAssert.h"
#include "engine/loader/ActionTimeline.h"
#include "engine/loader/LayoutLoader.h"

PartsLightcircle* PartsLightcircle::create() {
    auto* p = new PartsLightcircle();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

void PartsLightcircle::onEnter() {
    Node::onEnter();
    engine::ActionTimeline* timeline =
        engine::LayoutLoader::getInstance()->createTimeline("PartsLightcircle.csb");
    // Returning before the stop below means that a spin already running is left as it is.
    if (!timeline) {
        GAME_ASSERT_REPORT();
        return;
    }
    // Entering again must not start a second spin.
    stopAllActionsByTag(kTimelineTag);
    // The tag is what lets the next entry find this action and stop it.
    timeline->setTag(kTimelineTag);
    runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
}
