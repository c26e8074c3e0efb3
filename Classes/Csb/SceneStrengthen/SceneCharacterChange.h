#pragma once

#include "Csb/SceneStrengthen/SceneStrengthen.h"

// The bench list ("SceneCharacterChange.csb"): one cell per bench character; its change button
// puts that character into the party in place of the member being replaced.
class SceneCharacterChange : public SceneStrengthen {
public:
    static constexpr const char* kLayoutFile = "SceneCharacterChange.csb";
    static constexpr int kTitleStringId = 31;

    static SceneCharacterChange* create();
    static SceneCharacterChange* createFromLayout();
    // A popup over the party screen, not a tab: it leaves the other popups and the footer alone.
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setPartyMember(int iCharacterId) { member_ = iCharacterId; }
    void setCustomEvent() override;
    void initCellData() override;
    void reloadCellData(const std::vector<Character>& list) override;
    std::vector<Character> getPartyDataList() override;

protected:
    SceneCharacterChange() = default;
    int titleStringId() const override { return kTitleStringId; }
    void onChange(PartsPartyCell* cell, bool opensBench) override;

private:
    int member_ = 0;
};
