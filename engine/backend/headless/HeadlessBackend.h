#pragma once

#include <functional>

#include "engine/base/Backend.h"

namespace engine {

// Runs the director without a window on a virtual clock: fixed steps of the director's
// animation interval (1/30 s), as fast as the CPU allows, no threads, no sleeping. The same
// inputs give the same run.
class HeadlessBackend : public Backend {
public:
    // Called before each step with the step's index from 0; bots inject touches here.
    using StepCallback = std::function<void(long step)>;

    struct RunResult {
        long steps = 0;                 // steps taken by this run
        double simulatedSeconds = 0.0;  // virtual time of those steps
        bool ended = false;             // stopped because Director::end() was called
    };

    // Installs itself as the director's backend; removes itself again when destroyed.
    HeadlessBackend();
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    RunResult runFrames(long frames, const StepCallback& onStep = {});
    // As many whole steps as fit in `seconds`.
    RunResult runSeconds(double seconds, const StepCallback& onStep = {});

    // Virtual clock over every run so far. It keeps going while the director's loop is stopped,
    // so a run always ends; Director::getTotalFrames() counts the frames that really ran.
    long getTotalSteps() const { return totalSteps_; }
    double getSimulatedSeconds() const { return simulatedSeconds_; }
    long getDrawnFrames() const { return drawnFrames_; }

    void beginFrame() override;
    void drawScene(Scene* scene) override;
    void present() override;

private:
    long totalSteps_ = 0;
    double simulatedSeconds_ = 0.0;
    long drawnFrames_ = 0;
    bool inFrame_ = false;
};

}  // namespace engine
