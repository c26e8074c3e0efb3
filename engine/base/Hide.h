#pragma once

#include "engine/base/ActionInstant.h"

namespace engine {

// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    void update(float progress) override;

private:
    Hide() = default;
};

}  // namespace engine
