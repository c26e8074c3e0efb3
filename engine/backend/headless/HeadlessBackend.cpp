/*
 * Drives the director's main loop from a plain loop, handing it a fixed time step instead of
 * measured time. runSeconds turns a duration into a step count and leaves the work to runFrames,
 * which advances the run's result and the lifetime totals together. The frame hooks draw nothing
 * and only keep count.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include <cmath>

#include "engine/base/Director.h"

namespace engine {

HeadlessBackend::HeadlessBackend() {
    Director::getInstance()->setBackend(this);
}

HeadlessBackend::~HeadlessBackend() {
    Director* director = Director::getInstance();
    if (director->getBackend() == this) director->setBackend(nullptr);
}

HeadlessBackend::RunResult HeadlessBackend::runFrames(long frames, const StepCallback& onStep) {
    Director* director = Director::getInstance();
    RunResult result;
    for (long i = 0; i < frames; ++i) {
        if (director->isEnded()) break;
        // Read before the callback, so an interval changed there applies from the next step.
        const double step = director->getAnimationInterval();
        if (onStep) onStep(i);
        // A callback may end the run before the frame.
        if (director->isEnded()) break;
        director->mainLoop(static_cast<float>(step));
        ++result.steps;
        ++totalSteps_;
        result.simulatedSeconds += step;
        simulatedSeconds_ += step;
    }
    result.ended = director->isEnded();
    return result;
}

HeadlessBackend::RunResult HeadlessBackend::runSeconds(double seconds, const StepCallback& onStep) {
    // The negated test also catches NaN, along with zero and negative durations.
    if (!(seconds > 0.0)) return RunResult{0, 0.0, Director::getInstance()->isEnded()};
    const double step = Director::getInstance()->getAnimationInterval();
    // The small allowance keeps 1.0 s at 1/30 s from losing its last step to rounding.
    return runFrames(static_cast<long>(std::floor(seconds / step + 1e-6)), onStep);
}

void HeadlessBackend::beginFrame() {
    inFrame_ = true;
}

void HeadlessBackend::drawScene(Scene*) {}

void HeadlessBackend::present() {
    // A present without a beginFrame before it is not counted.
    if (inFrame_) ++drawnFrames_;
    inFrame_ = false;
}

}  // namespace engine
