#pragma once

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"
#include "engine/base/Vec2.h"

namespace engine {
class Button;
class EditBox;
}  // namespace engine
class PartsCharacter;

// The effect test (scene 2, the debug menu's first entry): a character stands on "targetPos"; an
// effect id typed or picked from a list plays where its position code puts it.
class SceneDebugEffect : public engine::Node, public CustomClassInterface {
public:
    static constexpr int kCharacterId = 1;
    static constexpr float kSceneEffectX = 426.0f;
    static constexpr float kSceneEffectY = 0.0f;

    static SceneDebugEffect* create();

    void onRegisterCustomClass() override {}
    void onAssignMemberVariable() override;
    void onFinishedLoader() override {}
    void onEnter() override;

    void openEffectList();
    // Plays the effect whose id the field holds; false (and "ないよ" in the field) for none.
    bool playEffect();

    // Where an effect of that position code goes: on the character of that scaled height, or
    // (code 3) on the scene; false for an unknown code.
    static bool placeFor(int position, float characterHeight, bool* onScene, engine::Vec2* at);

    engine::EditBox* getIdField() const { return idField_; }

protected:
    SceneDebugEffect() = default;

private:
    engine::Button* select_ = nullptr;
    engine::Button* play_ = nullptr;
    engine::Button* back_ = nullptr;
    engine::EditBox* idField_ = nullptr;
    engine::Node* targetPos_ = nullptr;
    PartsCharacter* character_ = nullptr;
    bool hasOffset_ = false;
    engine::Vec2 offset_;
};
