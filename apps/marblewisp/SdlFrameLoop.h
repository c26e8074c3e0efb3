#pragma once

#include <memory>

#include "App/FrameLoop.h"

namespace engine {
class SdlBackend;
}

// The desktop front-end's loop. In a window: real time at the director's frame interval,
// input handled before every frame. For a screenshot: offscreen, fixed steps as fast as the CPU
// allows without drawing, the frame at --at drawn and written as a PNG, and the run ends then
// (or at --seconds when that is later).
class SdlFrameLoop : public FrameLoop {
public:
    SdlFrameLoop();
    ~SdlFrameLoop() override;

    bool open(const LaunchOptions& options, std::string* error) override;
    bool run(const LaunchOptions& options, const StepHook& onStep, std::string* error) override;
    long steps() const override { return steps_; }
    void setLifecycle(std::function<void()> toBackground, std::function<void()> toForeground) override;
    void showFatal(const std::string& message) override;
    void setShotClockStart(std::function<bool()> ready) override { shotReady_ = std::move(ready); }

private:
    bool runWindow(const LaunchOptions& options, const StepHook& onStep);
    bool runScreenshot(const LaunchOptions& options, const StepHook& onStep, std::string* error);
    // One director frame, unless the step hook ended the game first.
    bool step(const StepHook& onStep);

    std::unique_ptr<engine::SdlBackend> backend_;
    bool audioInstalled_ = false;
    bool offscreen_ = false;
    long steps_ = 0;
    std::function<bool()> shotReady_;
};
