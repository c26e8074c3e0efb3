#pragma once

#include <functional>
#include <memory>

#include "Common/CustomClassInterface.h"
#include "Csb/Common/PartsSSPlayer.h"

// A one-shot skill effect: plays the effect's "show/anime_1" once, calls back, then removes
// itself from its parent. The caller places it.
class PartsSkillEffect : public PartsSSPlayer, public CustomClassInterface {
public:
    static PartsSkillEffect* create();
    // A playing effect of m_effect `effectId`, or of the animation `ssplayerId`: one whose play
    // of that animation has ended when there is one, else a new one. `owner` is held until the callback has run. On failure it is still returned, as
    // initEffect leaves it.
    static PartsSkillEffect* createEffect(int effectId, std::function<void()> callback,
                                          std::shared_ptr<void> owner = nullptr);
    static PartsSkillEffect* createAnimation(int ssplayerId, std::function<void()> callback,
                                             std::shared_ptr<void> owner = nullptr);
    // Lets go of the effects waiting to be shown again (tests that count engine objects).
    static void removeAllWaiting();

    bool init() override;
    void onEnter() override;
    void cleanup() override;

    // False when the effect cannot be shown; it then still calls back and leaves on the next
    // frame, so that whoever waits for it goes on.
    bool initEffect(int effectId, std::function<void()> callback);
    // The same for an animation of m_ssplayer.
    bool initAnimation(int ssplayerId, std::function<void()> callback);

    void onRegisterCustomClass() override {}
    void onAssignMemberVariable() override {}

protected:
    PartsSkillEffect() = default;

private:
    static PartsSkillEffect* takeWaiting(int ssplayerId);
    bool playAnimation(int ssplayerId);
    void finish();
    void finishNextFrame();

    std::function<void()> callback_;
    std::shared_ptr<void> owner_;
    int shownAnimation_ = 0;
    bool reusable_ = false;
};
