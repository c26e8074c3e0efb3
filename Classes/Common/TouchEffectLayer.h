#pragma once

#include "engine/base/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
}
class PartsAnimation;

// The topmost layer of every top-level scene: plays "PartsTapEffect" where each touch ends.
// It never claims a touch for itself, so everything below still receives it.
class TouchEffectLayer : public engine::Layer {
public:
    static constexpr const char* kEffectFile = "PartsTapEffect.csb";
    static constexpr const char* kEffectAnimation = "PartsTapEffect";

    static TouchEffectLayer* create();
    ~TouchEffectLayer() override;
    void onEnter() override;

    PartsAnimation* getEffect() const { return effect_; }

protected:
    TouchEffectLayer() = default;

private:
    PartsAnimation* effect_ = nullptr;                        // a child
    engine::EventListenerTouchOneByOne* listener_ = nullptr;  // retained: it outlives a cleanup
};
