#pragma once

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"
#include "engine/base/Vec2.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

// The character creation test (scene 3): pick a master character and a level from lists, then
// create that character through the ordinary grant.
class SceneDebugCreateCharacter : public engine::Node, public CustomClassInterface {
public:
    static constexpr int kMaxLevel = 50;

    static SceneDebugCreateCharacter* create();

    void onRegisterCustomClass() override {}
    void onAssignMemberVariable() override;
    void onFinishedLoader() override {}
    void onEnter() override;

    void openCharacterList();
    void openLevelList();
    void createCharacter();

    // The chosen master id (kept as the name label's tag) and level; 0 until chosen.
    int chosenCharacter() const;
    int chosenLevel() const { return level_; }

protected:
    SceneDebugCreateCharacter() = default;

private:
    engine::Button* select_ = nullptr;
    engine::Button* level_button_ = nullptr;
    engine::Button* create_ = nullptr;
    engine::Button* back_ = nullptr;
    engine::Label* lblCharacter_ = nullptr;
    engine::Label* lblLevel_ = nullptr;
    int level_ = 0;
    bool hasOffset_ = false;
    engine::Vec2 offset_;
};
