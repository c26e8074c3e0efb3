#pragma once

#include <vector>

#include "Common/CustomClassInterface.h"
#include "Common/TabSceneBase.h"
#include "Database/IDataTable/Character/IDataTableCharacter.h"

namespace engine {
class EventListenerCustom;
}
class PartsLargeTable;
class PartsPartyCell;
class ScrollViewEx;

// The Party tab ("SceneStrengthen.csb"): one party cell per member; a cell's change button
// opens the box picker for that member. Reloads after every party or leader change.
class SceneStrengthen : public TabSceneBase, public CustomClassInterface {
public:
    using Character = IDataTableCharacter::Character;
    static constexpr const char* kLayoutFile = "SceneStrengthen.csb";
    static constexpr int kTitleStringId = 30;
    static constexpr float kScrollWidth = 640.0f;
    static constexpr float kCellGap = 20.0f;

    static SceneStrengthen* create();
    static SceneStrengthen* createFromLayout();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onFinishedLoader() override;
    void onEnter() override;
    virtual void setCustomEvent();
    virtual void initCellData();
    virtual void reloadCellData(const std::vector<Character>& list);
    virtual std::vector<Character> getPartyDataList();

    const std::vector<PartsPartyCell*>& getCells() const { return cells_; }
    PartsLargeTable* getLargeTable() const { return largePopup_; }

protected:
    SceneStrengthen() = default;
    virtual int titleStringId() const { return kTitleStringId; }
    // A cell for the list, its change button opening the box picker (or the bench list).
    PartsPartyCell* addCell(bool opensBench);
    virtual void onChange(PartsPartyCell* cell, bool opensBench);

    PartsLargeTable* largePopup_ = nullptr;
    ScrollViewEx* scroll_ = nullptr;
    std::vector<PartsPartyCell*> cells_;  // children of the scroll view
    engine::EventListenerCustom* listener_ = nullptr;
    float scrollHeight_ = 0.0f;
};
