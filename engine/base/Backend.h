#pragma once

namespace engine {

class Scene;

// What the director needs from a platform backend each frame, after the scheduler has run:
// beginFrame, drawScene with the running scene (null when there is none), then present.
class Backend {
public:
    virtual ~Backend() = default;
    virtual void beginFrame() = 0;
    virtual void drawScene(Scene* scene) = 0;
    virtual void present() = 0;
};

}  // namespace engine
