#pragma once

#include <memory>

#include "engine/base/ResolutionPolicy.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class ActionManager;
class Backend;
class EventDispatcher;
class Scene;
class Scheduler;

// Runs the frame loop over the running scene. One frame (mainLoop) is, in this order: the tasks
// other threads posted to the main thread, the scheduler (updates, timers) and the actions with
// dt × time scale, the backend's drawing, then the autorelease pool.
//
// A stopped loop (stopAnimation, e.g. while the app is in the background) makes mainLoop do
// nothing at all: no tasks, no time, no frame counted, until startAnimation.
class Director {
public:
    static constexpr float DESIGN_WIDTH = 852.0f;
    static constexpr float DESIGN_HEIGHT = 1136.0f;
    static constexpr float DEFAULT_FRAME_WIDTH = 640.0f;
    static constexpr float DEFAULT_FRAME_HEIGHT = 1136.0f;
    static constexpr double DEFAULT_ANIMATION_INTERVAL = 1.0 / 30.0;

    static Director* getInstance();
    // Back to the state of a fresh process: the running scene is exited and released, pending
    // autoreleases drained, timers, actions and listeners dropped, settings at their defaults
    // and no backend. For tests.
    void reset();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return dispatcher_.get(); }

    Scene* getRunningScene() const { return runningScene_; }
    // At once: the old scene leaves the stage and is released at the end of the frame (so code
    // of the old scene that called this can finish), then the new one enters.
    void replaceScene(Scene* scene);
    void runWithScene(Scene* scene) { replaceScene(scene); }

    // Screen fitting.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy::Kind policy);
    // The design size: what layouts are made for.
    Size getWinSize() const { return designSize_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getFrameSize() const { return frameSize_; }
    void setFrameSize(const Size& size) { frameSize_ = size; }
    ResolutionPolicy::Kind getResolutionPolicy() const { return policy_; }
    ResolutionPolicy::Fit getFit() const;
    // A frame pixel measured from the top-left (as windows report the mouse) to design coordinates.
    Vec2 convertFramePointToDesign(const Vec2& framePoint) const;

    // The loop.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Asks the loop to finish; mainLoop does nothing from now on.
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }
    unsigned long getTotalFrames() const { return totalFrames_; }
    // Seconds of unscaled frame time run so far.
    double getTotalTime() const { return totalTime_; }
    void mainLoop(float dt);

    // Not owned; null runs without drawing.
    void setBackend(Backend* backend) { backend_ = backend; }
    Backend* getBackend() const { return backend_; }

private:
    Director();
    ~Director();
    void restoreDefaults();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> dispatcher_;
    Scene* runningScene_ = nullptr;
    Backend* backend_ = nullptr;

    Size designSize_;
    Size frameSize_;
    ResolutionPolicy::Kind policy_ = ResolutionPolicy::Kind::NO_BORDER;
    double animationInterval_ = DEFAULT_ANIMATION_INTERVAL;
    bool animating_ = true;
    bool ended_ = false;
    unsigned long totalFrames_ = 0;
    double totalTime_ = 0.0;
};

}  // namespace engine
