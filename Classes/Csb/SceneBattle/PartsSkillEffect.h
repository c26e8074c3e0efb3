#pragma once

#include <functional>

#include "Common/CustomClassInterface.h"
#include "Csb/Common/PartsSSPlayer.h"

// A one-shot skill effect: plays the effect's "show/anime_1" once, calls back, then removes
// itself from its parent. The caller places it.
class PartsSkillEffect : public PartsSSPlayer, public CustomClassInterface {
public:
    static PartsSkillEffect* create();
    bool init() override;
    void onEnter() override;
    void cleanup() override;

    // False when the effect cannot be shown; it then still calls back and leaves on the next
    // frame, so that whoever waits for it goes on.
    bool initEffect(int effectId, std::function<void()> callback);

    void onRegisterCustomClass() override {}
    void onAssignMemberVariable() override {}

protected:
    PartsSkillEffect() = default;

private:
    void finish();
    void finishNextFrame();

    std::function<void()> callback_;
};
