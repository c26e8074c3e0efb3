#pragma once

#include <vector>

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"
#include "Work/GachaData.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine
class PartsGachaResultAnime;
class PartsSSPlayer;

// The eleven results ("PartsGacha11renResult.csb"): eleven closed capsules that open one after
// another; a kind new to the collection is revealed in full before the next opens. "button"
// opens all that are left at once, and once everything is open goes back to the battle.
class PartsGacha11renResult : public engine::Node, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsGacha11renResult.csb";
    static constexpr int kOpenAnimation = 184;
    static constexpr float kOpenSpeed = 1.5f;
    static constexpr float kIconScale = 0.8f;
    static constexpr int kOpeningZOrder = 10;
    static constexpr int kRevealZOrder = 1000;
    static constexpr int kCloseStringId = 5;

    static PartsGacha11renResult* create();
    static PartsGacha11renResult* createFromLayout();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;

    void setResults(std::vector<gacha::GachaData> results) { results_ = std::move(results); }
    const std::vector<gacha::GachaData>& getResults() const { return results_; }
    void showOpenAnimation();
    // Replaces the capsule of the next result by that result's icon.
    void makeMonster(engine::Sprite* capsule);
    // Every capsule still closed opens now, without reveals.
    void allShow();

    bool isDone() const { return done_; }
    int getOpenedCount() const { return next_; }
    engine::Button* getButton() const { return button_; }
    // The reveal of a new kind while it is on screen.
    PartsGachaResultAnime* getReveal() const { return reveal_; }
    engine::Node* getSlot(int index) const;

protected:
    PartsGacha11renResult() = default;

private:
    void openCapsule(bool reveal);
    void onOpened(int index);
    void showReveal(int index);
    void afterReveal(int index);
    void onButton();

    std::vector<gacha::GachaData> results_;
    std::vector<engine::Node*> slots_;  // "_itemPos1".."_itemPos11", children of the layout
    engine::Button* button_ = nullptr;
    PartsGachaResultAnime* reveal_ = nullptr;  // on the running scene while shown
    int next_ = 0;
    bool done_ = false;
    bool started_ = false;
};
