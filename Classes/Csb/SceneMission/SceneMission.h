#pragma once

#include <string>
#include <vector>

#include "Common/CustomClassInterface.h"
#include "Common/PopupLayer.h"
#include "Csb/SceneMission/PartsMissionCell.h"
#include "Database/MData/MDataMissionDetail.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class TableView;
}
class PartsLargeTable;

// The mission list over the hub ("SceneMission.csb"): one row per mission type showing its
// next step, claimed with the row's reward button. The arena's list derives it with its steps.
class SceneMission : public PopupLayer,
                     public CustomClassInterface,
                     public engine::TableViewDataSource,
                     public engine::TableViewDelegate {
public:
    static constexpr const char* kLayoutFile = "SceneMission.csb";
    static constexpr const char* kEventReload = "kEventReload";
    static constexpr int kTitleStringId = 74;
    static constexpr int kClaimFailedStringId = 19;
    static constexpr float kTableWidth = 640.0f;
    static constexpr float kCellHeight = 175.0f;
    static constexpr int kRewardEffectId = 173;
    static constexpr int kRewardEffectParts = 0;
    static constexpr const char* kRewardEffectMotion = "show/anime_1";
    static constexpr int kCellTag = 1;

    static SceneMission* create();
    // Loads the screen's layout (its reader registered first); null when that fails.
    static SceneMission* createFromLayout();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;

    virtual std::vector<MData::MissionDetail> getMissionDetailVector();
    std::vector<PartsMissionCell::CellData> getDataList();
    // Rebuilds the rows, keeping the scroll position.
    void reloadTable();
    void initLargeTable(const std::string& title);
    void initTableView();

    // The claim of a row's reward button.
    void onReward(int stepId);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    engine::TableView* getTableView() const { return table_; }
    PartsLargeTable* getLargeTable() const { return largePopup_; }
    const std::vector<PartsMissionCell::CellData>& getRows() const { return rows_; }

protected:
    SceneMission() = default;

private:
    void showMessage(int stringId);
    void playRewardEffect();

    PartsLargeTable* largePopup_ = nullptr;
    engine::TableView* table_ = nullptr;
    std::vector<PartsMissionCell::CellData> rows_;
};
