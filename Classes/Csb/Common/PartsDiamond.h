/*
 * Plugs the diamond total into the shared currency counter through its redraw hook.
 */
#pragma once

#include "Csb/Common/PartsCurrency.h"

// The diamond counter.
class PartsDiamond : public PartsCurrency {
public:
    static PartsDiamond* create();

    void reloadDiamond();

protected:
    PartsDiamond() = default;
    void redraw() override { reloadDiamond(); }
};
