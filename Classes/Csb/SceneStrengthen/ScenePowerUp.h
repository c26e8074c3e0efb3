#pragma once

#include "Common/CustomClassInterface.h"
#include "Common/TabSceneBase.h"

namespace engine {
class EventListenerCustom;
}
class PartsPowerUp;

// The Power Up tab ("ScenePowerUp.csb"): the strengthening pages in one frame. The level-up
// page is there; the sell and synthesis pages are not built yet, so their tabs are disabled.
class ScenePowerUp : public TabSceneBase, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "ScenePowerUp.csb";

    static ScenePowerUp* create();
    static ScenePowerUp* createFromLayout();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;

    void showLevelUpPage();
    PartsPowerUp* getLevelUpPage() const { return levelUp_; }

protected:
    ScenePowerUp() = default;

private:
    PartsPowerUp* levelUp_ = nullptr;
    engine::EventListenerCustom* listener_ = nullptr;
};
