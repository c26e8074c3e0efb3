#pragma once

#include "Common/PartsAnimation.h"

// The pulsing ring that marks the next thing a tutorial wants touched ("PartsTutorialCircle.csb").
class PartsTutorialCircle : public PartsAnimation {
public:
    static constexpr const char* kLayoutFile = "PartsTutorialCircle.csb";
    static constexpr const char* kTimeline = "PartsTutorialCircle";

    static PartsTutorialCircle* create();
    // Registers the reader and loads the layout; null when that fails.
    static PartsTutorialCircle* createNode();
    // A new circle at the centre of `target` (its size times its scale); null when none loads.
    static PartsTutorialCircle* addTo(engine::Node* target);

    void onEnter() override;

protected:
    PartsTutorialCircle() = default;
};
