#pragma once

#include "engine/base/Layer.h"

namespace engine {
class ScrollView;
}

// A layer holding the command menu's horizontal scroll view, which scrolls sideways only.
class PartsBattleMenuContent : public engine::Layer {
public:
    static constexpr float kWidth = 640.0f;
    static constexpr float kHeight = 101.0f;

    bool init() override;

    engine::ScrollView* getScrollView() const { return scrollView_; }

protected:
    PartsBattleMenuContent() = default;

    engine::ScrollView* scrollView_ = nullptr;
};
