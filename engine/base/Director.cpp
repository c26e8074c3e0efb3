/*
 * Owns the scheduler, action manager and event dispatcher, and drives them once per frame from
 * mainLoop. The running scene is held by one reference, taken in replaceScene and given up there
 * or in reset. Screen fitting is computed on demand from the frame size, design size and policy,
 * so changing one of them needs no refresh step.
 */
#include "engine/base/Director.h"

#include "engine/base/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Backend.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Log.h"
#include "engine/base/Scene.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach the scheduler.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      dispatcher_(std::make_unique<EventDispatcher>()) {
    restoreDefaults();
}

Director::~Director() = default;

void Director::restoreDefaults() {
    designSize_ = Size(DESIGN_WIDTH, DESIGN_HEIGHT);
    frameSize_ = Size(DEFAULT_FRAME_WIDTH, DEFAULT_FRAME_HEIGHT);
    policy_ = ResolutionPolicy::Kind::NO_BORDER;
    animationInterval_ = DEFAULT_ANIMATION_INTERVAL;
    animating_ = true;
    ended_ = false;
    totalFrames_ = 0;
    totalTime_ = 0.0;
    backend_ = nullptr;
    scheduler_->setTimeScale(1.0f);
}

void Director::reset() {
    // The pointer is cleared first, so code run by the scene's exit and cleanup already sees no
    // running scene.
    if (Scene* scene = runningScene_) {
        runningScene_ = nullptr;
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
        scene->release();
    }
    AutoreleasePool::getInstance()->clear();
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    dispatcher_->clear();
    restoreDefaults();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return;
    }
    // Replacing a scene with itself does nothing: it is neither exited nor entered again.
    if (scene == runningScene_) return;
    scene->retain();
    Scene* old = runningScene_;
    runningScene_ = scene;
    // The new scene is already retained and current here, so the old scene's exit code sees it
    // through getRunningScene.
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
        old->autorelease();
    }
    scene->onEnter();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy::Kind policy) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(width > 0.0f) || !(height > 0.0f)) {
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return;
    }
    designSize_ = Size(width, height);
    policy_ = policy;
}

ResolutionPolicy::Fit Director::getFit() const {
    return ResolutionPolicy::compute(frameSize_, designSize_, policy_);
}

Size Director::getVisibleSize() const {
    return getFit().visibleSize;
}

Vec2 Director::getVisibleOrigin() const {
    return getFit().visibleOrigin;
}

Vec2 Director::convertFramePointToDesign(const Vec2& framePoint) const {
    const ResolutionPolicy::Fit fit = getFit();
    // Flips y to point up, then the viewport offset and scale are undone. With a viewport origin x
    // of -106 and scale 1, frame x 0 becomes design x 106.
    const float yUp = frameSize_.height - framePoint.y;
    return Vec2((framePoint.x - fit.viewport.origin.x) / fit.scaleX,
                (yUp - fit.viewport.origin.y) / fit.scaleY);
}

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0.0)) {
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return;
    }
    animationInterval_ = seconds;
}

void Director::mainLoop(float dt) {
    if (ended_ || !animating_) return;
    MainThreadQueue::drain();
    scheduler_->update(dt);
    // The scale is read after the scheduler has run, so a timer that changes it affects this
    // frame's actions too.
    actionManager_->update(dt * scheduler_->getTimeScale());
    if (backend_) {
        backend_->beginFrame();
        backend_->drawScene(runningScene_);
        backend_->present();
    }
    // Drained after drawing, so objects autoreleased during the frame stay alive until it has been
    // shown.
    AutoreleasePool::getInstance()->clear();
    ++totalFrames_;
    totalTime_ += dt;
}

}  // namespace engine
