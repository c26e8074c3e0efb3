#pragma once

#include <functional>
#include <string>

#include "Common/CustomClassInterface.h"
#include "Common/TapLayer.h"

namespace engine {
class Label;
}
class PartsCharacter;

// The reveal of one drawn character ("GachaResultSR.csb", "...SSR", "...UR"): its name and its
// figure, faded in by the layout's timeline; a tap once it has played runs the tap callback.
class PartsGachaResultAnime : public TapLayer, public CustomClassInterface {
public:
    using EndCallback = std::function<void(PartsGachaResultAnime*)>;

    static PartsGachaResultAnime* create();
    // The result layout of a rarity (its readers registered first); none when it cannot load.
    static PartsGachaResultAnime* createForRarity(int rarity);

    void onAssignMemberVariable() override;
    void onEnter() override;
    void initCharacter(int mCharacterId);
    // Plays the timeline of "<name>.csb" once from frame 0; callback at its last frame.
    void startAnimation(const std::string& name, EndCallback callback);

    bool isFinished() const { return finished_; }
    PartsCharacter* getCharacter() const { return character_; }
    engine::Label* getNameLabel() const { return monsterName_; }

protected:
    PartsGachaResultAnime() = default;
    void onTouchEnded() override;

private:
    void followImageOpacity();

    engine::Node* monsterImage_ = nullptr;
    engine::Node* pos_ = nullptr;
    engine::Label* monsterName_ = nullptr;
    PartsCharacter* character_ = nullptr;
    bool finished_ = false;
};
