#pragma once

#include <functional>

#include "Csb/Common/PartsTabBase.h"

// The hub's footer: six tabs that open the other areas as sub-screens over the hub, or switch
// to the arena.
class PartsTabFooter : public PartsTabBase {
public:
    static constexpr const char* kGachaTab = "_btnGacha";

    static PartsTabFooter* create();
    void onAssignMemberVariable() override;

    // The tapped tab's screen; goes to tabHandler instead when one is set.
    void tapTabButton(engine::Button* button) override;
    // Reopens the gacha (after a draw).
    void showGacha();

    std::function<void(engine::Button* button)> tabHandler;

protected:
    PartsTabFooter() = default;
};
