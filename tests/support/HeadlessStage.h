#pragma once

#include <memory>

namespace engine {
class HeadlessBackend;
class Scene;
}  // namespace engine

// A fresh director with an empty running scene on the headless backend, for frame-by-frame
// tests. The game's search paths are set; everything is reset again when it goes away.
class HeadlessStage {
public:
    HeadlessStage();
    ~HeadlessStage();
    HeadlessStage(const HeadlessStage&) = delete;
    HeadlessStage& operator=(const HeadlessStage&) = delete;

    engine::Scene* scene() const;
    // Whole frames of the director's interval (1/30 s).
    void frames(long count);
    void seconds(double seconds);

private:
    std::unique_ptr<engine::HeadlessBackend> backend_;
};
