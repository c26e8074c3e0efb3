#pragma once

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

// The screen's border pictures, drawn above every ordinary node.
class PartsScreenFrame : public engine::Node, public CustomClassInterface {
public:
    static constexpr float kFrameGlobalZOrder = 3.0f;

    static PartsScreenFrame* create();
    void onAssignMemberVariable() override;

protected:
    PartsScreenFrame() = default;
};
