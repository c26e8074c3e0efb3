#pragma once

#include <vector>

#include "Csb/SceneGacha/PartsGachaAnimeBase.h"
#include "Work/GachaData.h"

class PartsGacha11renResult;

// The machine of the eleven-draw ("PartsGachaAnime11ren.csb"): eleven capsules drop, each
// coloured by its result as the animation's events name it, then the eleven results open.
class PartsGachaAnime11ren : public PartsGachaAnimeBase {
public:
    static constexpr const char* kLayoutFile = "PartsGachaAnime11ren.csb";
    static constexpr int kMachineAnimation = 183;

    static PartsGachaAnime11ren* create();
    static PartsGachaAnime11ren* createFromLayout();

    bool doGacha(int rarity) override;
    void startGachaAnime() override;

    const std::vector<gacha::GachaData>& getResults() const { return results_; }
    PartsGacha11renResult* getResultScreen() const { return resultScreen_; }

protected:
    PartsGachaAnime11ren() = default;

private:
    void showResults();

    std::vector<gacha::GachaData> results_;
    PartsGacha11renResult* resultScreen_ = nullptr;  // a sibling above the machine
};
