#pragma once

#include "Csb/SceneGacha/PartsGachaAnimeBase.h"

class PartsGachaResultAnime;

// The machine of the single draw ("PartsGachaAnime.csb"): one capsule whose colour tells the
// rarity, then the reveal of the character; a tap on it goes back to the battle.
class PartsGachaAnime : public PartsGachaAnimeBase {
public:
    static constexpr const char* kLayoutFile = "PartsGachaAnime.csb";
    static constexpr int kMachineAnimation = 43;
    static constexpr int kBonusRarity = 4;

    static PartsGachaAnime* create();
    static PartsGachaAnime* createFromLayout();

    bool doGacha(int rarity) override;
    void startGachaAnime() override;

    int getICharacterId() const { return iCharacterId_; }
    int getMCharacterId() const { return mCharacterId_; }
    int getRarity() const { return rarity_; }
    PartsGachaResultAnime* getResult() const { return result_; }

protected:
    PartsGachaAnime() = default;

private:
    void showResult();

    int iCharacterId_ = 0;
    int mCharacterId_ = 0;
    int rarity_ = 0;
    PartsGachaResultAnime* result_ = nullptr;  // a sibling above the machine
};
