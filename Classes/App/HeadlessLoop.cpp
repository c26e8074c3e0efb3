#include "App/HeadlessLoop.h"

#include <chrono>

#include "App/LaunchOptions.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Director.h"
#include "engine/platform/HttpClient.h"

namespace {

// An unlimited run checks for the end in batches of this many frames.
const long kFramesPerBatch = 30;
// The client's own time-outs end every request sooner; this only guards against a stuck worker.
const auto kLongestNetworkWait = std::chrono::seconds(60);

// Virtual time stands still while a request is out, so a reply arrives in the same simulated
// moment however fast the frames are stepped.
void awaitNetwork() {
    if (engine::HttpClient* client = engine::HttpClient::peekInstance()) client->waitForAnswers(kLongestNetworkWait);
}

}  // namespace

HeadlessLoop::HeadlessLoop() = default;
HeadlessLoop::~HeadlessLoop() = default;

bool HeadlessLoop::open(const LaunchOptions&, std::string*) {
    backend_ = std::make_unique<engine::HeadlessBackend>();
    return true;
}

bool HeadlessLoop::run(const LaunchOptions& options, const StepHook& hook, std::string* error) {
    if (!backend_) {
        *error = "the headless loop was not opened";
        return false;
    }
    auto onStep = [&hook](long step) {
        awaitNetwork();
        if (hook) hook(step);
    };
    if (options.seconds > 0.0) {
        backend_->runSeconds(options.seconds, onStep);
        return true;
    }
    while (!engine::Director::getInstance()->isEnded()) backend_->runFrames(kFramesPerBatch, onStep);
    return true;
}

long HeadlessLoop::steps() const { return backend_ ? backend_->getTotalSteps() : 0; }
