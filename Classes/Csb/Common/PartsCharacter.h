#pragma once

#include <functional>
#include <string>

#include "Csb/Common/PartsSSPlayer.h"

// The figure of a master character: loops its standing motion and plays its attacks.
class PartsCharacter : public PartsSSPlayer {
public:
    enum ACTION_TYPE {
        STAY = 0,
        ATTACK = 1,
        ATTACK_2 = 2,
    };
    using ActionCallback = std::function<void(ss::Player*)>;

    static PartsCharacter* create();
    bool init() override;

    // Loads the character's animation; false after an assertion report when there is no such
    // character.
    bool initCharacter(int mCharacterId);
    // The motion of an action; any other value stands.
    static std::string getAnimeName(ACTION_TYPE action);
    // From frame 0: once, then `callback`, when one is given; endlessly when not.
    bool doAction(ACTION_TYPE action, ActionCallback callback = nullptr);
    // The tap attack: "attack/anime_1" from a third of its frames, once or endlessly as doAction.
    bool doActionAtk(ActionCallback callback = nullptr);

    // A freshly loaded character stands.
    void onFinishedPrepare() override;

protected:
    PartsCharacter() = default;

private:
    bool start(const std::string& motion, int startFrame, ActionCallback callback);
};
