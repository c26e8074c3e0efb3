#pragma once

#include <functional>

#include "Csb/SceneStrengthen/SceneStrengthen.h"

class PartsTutorialCircle;

// The party screen as the tutorial battle opens it: the first member's level-up button, marked
// by a circle, is the only way on; the screen cannot be closed until it has been used.
class SceneTutorialStrengthen : public SceneStrengthen {
public:
    static constexpr const char* kLayoutFile = "SceneTutorialStrengthen.csb";

    static SceneTutorialStrengthen* create();
    static SceneTutorialStrengthen* createFromLayout();

    void onEnter() override;

    // Run, with the cell's two arguments, once the first member's level-up button was used.
    std::function<void(int iCharacterId, int level)> stepAction;
    // Run once the screen has been closed.
    std::function<void()> onClosed;

    bool canClose() const { return canClose_; }

protected:
    SceneTutorialStrengthen() = default;

private:
    void guideFirstCell();
    void onFirstLevelUp(PartsPartyCell* cell);
    void setClosable(bool closable);

    PartsTutorialCircle* circle_ = nullptr;
    bool canClose_ = false;
};
