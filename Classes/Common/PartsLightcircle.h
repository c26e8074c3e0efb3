#pragma once

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

// A light circle that turns for as long as it is on screen.
class PartsLightcircle : public engine::Node, public CustomClassInterface {
public:
    static constexpr int kTimelineTag = 0x7a12;

    static PartsLightcircle* create();
    void onEnter() override;

protected:
    PartsLightcircle() = default;
};
