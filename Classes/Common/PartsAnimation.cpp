/*
 * Plays a layout file's timeline on the node itself and keeps the last one, so that playing the
 * same name again needs no loading. Both public start methods lead to start(), which picks the
 * timeline, stops the running one, sets the last-frame callback and plays from frame 0.
 */
#include "Common/PartsAnimation.h"

#include "Common/GameAssert.h"
#include "Common/PartsAnimationReader.h"
#include "engine/loader/ActionTimeline.h"
#include "engine/loader/LayoutLoader.h"

PartsAnimation* PartsAnimation::create() {
    auto* p = new PartsAnimation();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

PartsAnimation::PartsAnimation() = default;
PartsAnimation::~PartsAnimation() = default;

engine::Node* PartsAnimation::createNode(const std::string& file) {
    // The loader finds readers by name, so this one has to be known before the file is loaded.
    PartsAnimationReader::registerReader();
    return engine::LayoutLoader::getInstance()->createNode(file);
}

void PartsAnimation::startAnimationLoop(const std::string& name) {
    start(name, true, nullptr);
}

void PartsAnimation::startAnimation(const std::string& name, std::function<void()> callback) {
    start(name, false, std::move(callback));
}

void PartsAnimation::cleanup() {
    // With the timeline gone, the next start loads it again even for the same name.
    timeline_ = nullptr;
    lastFrame_ = nullptr;
    engine::Node::cleanup();
}

void PartsAnimation::start(const std::string& name, bool loop, std::function<void()> callback) {
    char file[256];
    // The buffer has room for names of up to 251 characters plus the extension.
    snprintf(file, sizeof file, "%s.csb", name.c_str());
    if (!timeline_ || timelineFile_ != file) {
        engine::ActionTimeline* timeline = engine::LayoutLoader::getInstance()->createTimeline(file);
        // Leaving here changes nothing: the kept timeline stays, a running one plays on and the
        // new callback is not called.
        if (!timeline) {
            GAME_ASSERT_REPORT();
            return;
        }
        timeline->setTag(kTimelineTag);
        timeline_ = timeline;
        timelineFile_ = file;
    }
    // Two timelines on one node would fight over the same properties.
    stopAllActionsByTag(kTimelineTag);
    // A kept timeline may still carry the callback of an earlier play, so it has to be cleared.
    if (!callback) {
        timeline_->clearLastFrameCallFunc();
    } else if (loop) {
        timeline_->setLastFrameCallFunc(std::move(callback));
    } else {
        // A single play calls back once; the kept timeline must not keep what the callback holds.
        lastFrame_ = std::move(callback);
        timeline_->setLastFrameCallFunc([this] {
            // Moved out before it runs, so that the callback can start the next animation, which
            // may fill lastFrame_ anew.
            std::function<void()> once = std::move(lastFrame_);
            lastFrame_ = nullptr;
            if (once) once();
        });
    }
    runAction(timeline_.get());
    timeline_->gotoFrameAndPlay(0, loop);
}
