#include "App/HeadlessLoop.h"

#include "App/LaunchOptions.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Director.h"

namespace {
// An unlimited run checks for the end in batches of this many frames.
const long kFramesPerBatch = 30;
}  // namespace

HeadlessLoop::HeadlessLoop() = default;
HeadlessLoop::~HeadlessLoop() = default;

bool HeadlessLoop::open(const LaunchOptions&, std::string*) {
    backend_ = std::make_unique<engine::HeadlessBackend>();
    return true;
}

bool HeadlessLoop::run(const LaunchOptions& options, const StepHook& onStep, std::string* error) {
    if (!backend_) {
        *error = "the headless loop was not opened";
        return false;
    }
    if (options.seconds > 0.0) {
        backend_->runSeconds(options.seconds, onStep);
        return true;
    }
    while (!engine::Director::getInstance()->isEnded()) backend_->runFrames(kFramesPerBatch, onStep);
    return true;
}

long HeadlessLoop::steps() const { return backend_ ? backend_->getTotalSteps() : 0; }
