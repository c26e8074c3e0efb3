#pragma once

#include <memory>

#include "App/FrameLoop.h"

namespace engine {
class HeadlessBackend;
}

// Fixed 1/30 s steps as fast as the CPU allows, no drawing.
class HeadlessLoop : public FrameLoop {
public:
    HeadlessLoop();
    ~HeadlessLoop() override;

    bool open(const LaunchOptions& options, std::string* error) override;
    bool run(const LaunchOptions& options, const StepHook& onStep, std::string* error) override;
    long steps() const override;

private:
    std::unique_ptr<engine::HeadlessBackend> backend_;
};
