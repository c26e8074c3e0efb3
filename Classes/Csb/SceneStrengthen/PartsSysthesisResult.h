#pragma once

#include "Csb/SceneStrengthen/SceneCharacterDetail.h"

// The base after a synthesis ("PartsSysthesisResult.csb"): its details under their own title.
class PartsSysthesisResult : public SceneCharacterDetail {
public:
    static constexpr const char* kLayoutFile = "PartsSysthesisResult.csb";
    static constexpr int kTitleStringId = 95;

    static PartsSysthesisResult* create();
    static PartsSysthesisResult* createFromLayout();

    void onEnter() override;

protected:
    PartsSysthesisResult() = default;
};
