#pragma once

#include "engine/base/Node.h"

namespace engine {

// The root of a tree the director can run; its content size is the design size.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace engine
