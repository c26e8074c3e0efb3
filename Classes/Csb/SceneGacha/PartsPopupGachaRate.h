#pragma once

#include "Common/CustomClassInterface.h"
#include "Common/PopupLayer.h"

namespace engine {
class Label;
}

// The rates ("PartsPopupGachaRate.csb", "PartsPopupGachaRate_en.csb"): the odds as the layout
// states them, with the number of kinds of rarity 4, 3 and 2 from the master data.
class PartsPopupGachaRate : public PopupLayer, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFileJa = "PartsPopupGachaRate.csb";
    static constexpr const char* kLayoutFileEn = "PartsPopupGachaRate_en.csb";

    static PartsPopupGachaRate* create();
    // The layout of the device language; none when it cannot load. Not yet shown.
    static PartsPopupGachaRate* createFromLayout();

    void onAssignMemberVariable() override;
    void onEnter() override;

    engine::Label* getCountLabel(int rarity) const;

protected:
    PartsPopupGachaRate() = default;

private:
    engine::Label* textUr_ = nullptr;
    engine::Label* textSsr_ = nullptr;
    engine::Label* textSr_ = nullptr;
    engine::Label* textR_ = nullptr;
    bool closing_ = false;
};
