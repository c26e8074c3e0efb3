#pragma once

#include "engine/base/Node.h"

namespace engine {

// A node that covers the design area by default; the base of touch layers and popups.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

}  // namespace engine
