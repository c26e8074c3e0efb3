#pragma once

#include "Common/CustomClassInterface.h"
#include "Common/TabSceneBase.h"

namespace engine {
class Button;
class EventListenerCustom;
class Label;
}  // namespace engine
class PartsGachaAnimeBase;
class PartsGachaSlideBanner;
class PartsLargeTable;

// The Summon tab ("SceneGacha.csb"): the single draw, the eleven-draw, the rates and the banner
// of featured characters. A confirmed draw is stored at once; the machine then stands over the
// paused battle to reveal it.
class SceneGacha : public TabSceneBase, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "SceneGacha.csb";
    static constexpr int kBonusRarity = 4;
    // Common strings.
    static constexpr int kTitleStringId = 65;
    static constexpr int kSingleStringId = 21;
    static constexpr int kNotEnoughStringId = 22;
    static constexpr int kConfirmStringId = 23;
    static constexpr int kCancelStringId = 24;
    static constexpr int kBonusStringId = 179;
    static constexpr int kBonusNoteStringId = 180;
    static constexpr int kElevenStringId = 186;
    static constexpr int kRateStringId = 197;
    static constexpr int kSaveFailedStringId = 19;
    static constexpr const char* kConfirmPopupName = "gachaConfirm";

    static SceneGacha* create();
    static SceneGacha* createFromLayout();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;

    void tapGachaBtn(bool firstDrawBonus);
    void tap11GachaBtn();
    void reloadGachaButton();
    void tapRateBtn();

    static bool isFirstDrawBonusAvailable();

    engine::Button* getSingleButton() const { return btnGachaNormal_; }
    engine::Button* getElevenButton() const { return btnGacha11ren_; }
    engine::Button* getRateButton() const { return btnRate_; }
    PartsGachaSlideBanner* getBanner() const { return banner_; }
    PartsLargeTable* getLargeTable() const { return largePopup_; }

protected:
    SceneGacha() = default;

private:
    void confirm(int price, const char* action, std::function<void()> draw);
    // The machine over the paused battle once its draw is stored; a message when it is not.
    void showMachine(PartsGachaAnimeBase* machine, int rarity);

    PartsLargeTable* largePopup_ = nullptr;
    engine::Button* btnGachaNormal_ = nullptr;
    engine::Label* lblGacha_ = nullptr;
    engine::Label* lblGacha0_ = nullptr;
    engine::Label* lblPrice_ = nullptr;
    engine::Button* btnGacha11ren_ = nullptr;
    engine::Label* lbl11Gacha_ = nullptr;
    engine::Label* lbl11Price_ = nullptr;
    engine::Button* btnRate_ = nullptr;
    engine::Label* lblRate_ = nullptr;
    PartsGachaSlideBanner* banner_ = nullptr;
    engine::EventListenerCustom* listener_ = nullptr;
    bool closing_ = false;
};
