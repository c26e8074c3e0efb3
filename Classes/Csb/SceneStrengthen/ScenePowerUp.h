#pragma once

#include "Common/CustomClassInterface.h"
#include "Common/TabSceneBase.h"

namespace engine {
class EventListenerCustom;
}
class PartsPowerUp;
class PartsPowerUpLargeTable;
class PartsSell;
class PartsSynthesis;

// The Power Up tab ("ScenePowerUp.csb"): the level-up, sell and synthesis pages in one place,
// each in its own frame whose tabs switch to the other two.
class ScenePowerUp : public TabSceneBase, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "ScenePowerUp.csb";
    static constexpr int kSynthesisHintStringId = 144;
    static constexpr int kLimitUpHintStringId = 182;

    static ScenePowerUp* create();
    static ScenePowerUp* createFromLayout();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;

    void showLevelUpPage();
    void showSellPage();
    // From the level-up page's tab the explanations not seen yet come first.
    void showSynthesisPage(bool explain);

    PartsPowerUp* getLevelUpPage() const { return levelUp_; }
    PartsSell* getSellPage() const { return sell_; }
    PartsSynthesis* getSynthesisPage() const { return synthesis_; }

protected:
    ScenePowerUp() = default;

private:
    enum class Page { LevelUp, Sell, Synthesis };
    void showPage(Page page);
    void reloadPages();
    void explainSynthesis();
    void explainLimitUp();
    void wireFrame(PartsPowerUpLargeTable* frame, Page page);

    PartsPowerUp* levelUp_ = nullptr;
    PartsSell* sell_ = nullptr;
    PartsSynthesis* synthesis_ = nullptr;
    engine::EventListenerCustom* listener_ = nullptr;
};
