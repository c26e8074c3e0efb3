#pragma once

#include "engine/loader/LayoutHooks.h"

// The second base of every layout class. The loader calls onRegisterCustomClass when the
// node's reader has made it (register the readers of nested custom classes there), then, once
// the children exist, onAssignMemberVariable (look children up into fields) and
// onFinishedLoader (set-up that needs those fields).
class CustomClassInterface : public engine::LayoutHooks {
public:
    ~CustomClassInterface() override = default;
};
