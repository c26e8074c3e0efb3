#pragma once

#include "Common/PartsAnimation.h"

// The "tap here" hint over the battle field ("PartsTapHere.csb"), half transparent.
class PartsTapHere : public PartsAnimation {
public:
    static constexpr const char* kLayoutFile = "PartsTapHere.csb";
    static constexpr const char* kTimeline = "PartsTapHere";
    static constexpr const char* kLabelName = "BitmapFontLabel_1";
    static constexpr int kTextStringId = 150;
    static constexpr unsigned char kOpacity = 150;

    static PartsTapHere* create();
    // Registers the reader and loads the layout; null when that fails.
    static PartsTapHere* createNode();

    void onAssignMemberVariable() override;
    void onEnter() override;

protected:
    PartsTapHere() = default;
};
