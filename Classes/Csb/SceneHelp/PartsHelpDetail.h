#pragma once

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

// The root of a help page's own layout: an empty container that keeps the layout's size.
class PartsHelpDetail : public engine::Node, public CustomClassInterface {
public:
    static PartsHelpDetail* create();

protected:
    PartsHelpDetail() = default;
};
