/*
 * Declares the intro's party member node: create it with createFromLayout(), then fill it once
 * with setCharacterData().
 */
#pragma once

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

namespace engine {
class Label;
}
class PartsElementIcon;

// One member on the match intro ("PartsArenaStartCharacter.csb"): name, level, element and the
// standing animation.
class PartsArenaStartCharacter : public engine::Node, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsArenaStartCharacter.csb";
    // Restarted at each end, so it should begin and end in the same pose.
    static constexpr const char* kStayMotion = "stay/anime_1";
    static constexpr float kAnimationScale = 0.85f;
    static constexpr float kElementScale = 0.5f;
    // Marks the animation among the children of posAnime_.
    static constexpr int kAnimationTag = 1;

    static PartsArenaStartCharacter* create();
    static PartsArenaStartCharacter* createFromLayout();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    // isPlayer has no effect: both sides look alike.
    void setCharacterData(int masterCharacterId, int level, bool isPlayer);

    engine::Label* getNameLabel() const { return lblName_; }

protected:
    PartsArenaStartCharacter() = default;

private:
    // This and the next three pointers are null until onAssignMemberVariable() runs, and stay null
    // for parts the layout lacks.
    engine::Label* lblName_ = nullptr;
    engine::Label* lblLevel_ = nullptr;
    PartsElementIcon* element_ = nullptr;
    engine::Node* posAnime_ = nullptr;
};
