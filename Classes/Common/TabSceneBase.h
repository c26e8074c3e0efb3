#pragma once

#include "Common/PopupLayer.h"

// A sub-screen opened from a footer tab: creating it closes every open popup; while it is on
// screen the footer shows its tab (named after this node) as selected.
class TabSceneBase : public PopupLayer {
public:
    static constexpr const char* kEventTabBright = "kEventTabBright";
    static constexpr const char* kEventTabReset = "kEventTabReset";

    static TabSceneBase* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

protected:
    TabSceneBase() = default;
};
