#pragma once

#include <functional>

#include "engine/base/Layer.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

// A full-screen layer that swallows every touch while a result or an animation must not be
// interrupted; it may report where a touch ended.
class OverlapLayer : public engine::Layer {
public:
    static OverlapLayer* create();
    ~OverlapLayer() override;
    void onEnter() override;

    std::function<void(engine::Touch*, engine::Event*)> touchEndedCallback;

protected:
    OverlapLayer() = default;

private:
    engine::EventListenerTouchOneByOne* listener_ = nullptr;  // retained: it outlives a cleanup
};
