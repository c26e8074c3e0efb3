/*
 * Presents a ranking list through an engine table view, with the scene itself implementing the
 * table's data source and delegate interfaces. The table takes its row count, cell size and cells
 * from this object through those callbacks, and hands touches back to it the same way. The rows
 * are held by value in the scene, next to the selected type, while the nodes are raw pointers that
 * start out null.
 */
#pragma once

#include <string>
#include <vector>

#include "Common/CustomClassInterface.h"
#include "Common/TabSceneBase.h"
#include "Network/Protocol/ArenaMessages.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class Button;
class Label;
class TableView;
}  // namespace engine
class PartsLargeTable;

// The two arena rankings the server last sent ("SceneArenaRanking.csb"): the players around
// the player and the top players, one at a time, chosen by two tab buttons.
class SceneArenaRanking : public TabSceneBase,
                          public CustomClassInterface,
                          public engine::TableViewDataSource,
                          public engine::TableViewDelegate {
public:
    enum RANKING_TYPE { RANKING_NEAR = 0, RANKING_TOP100 = 1 };

    static constexpr const char* kLayoutFile = "SceneArenaRanking.csb";
    static constexpr int kTextTitle = 152;
    static constexpr int kTextNear = 159;
    static constexpr int kTextTop100 = 160;
    static constexpr int kTextEmpty = 162;
    static constexpr float kTableWidth = 642.0f;
    static constexpr float kCellHeight = 135.0f;
    static constexpr int kCellTag = 1;

    static SceneArenaRanking* create();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;

    // Returns the rows by value, so the caller holds its own copy, which later changes to the
    // scene do not touch.
    std::vector<RankingUserInfo> getDataList() const;
    void reloadTable(bool keepOffset);
    void initLargeTable(const std::string& title);
    void initTableView();
    void selectType(RANKING_TYPE type);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    RANKING_TYPE getType() const { return type_; }
    // Hands out the member itself, not a copy: the reference is good only while the scene lives,
    // and its contents change with shown_.
    const std::vector<RankingUserInfo>& getShown() const { return shown_; }
    engine::TableView* getTableView() const { return table_; }

protected:
    // Protected, so outside code has to obtain a scene through create().
    SceneArenaRanking() = default;

private:
    PartsLargeTable* largePopup_ = nullptr;
    engine::Node* posTop_ = nullptr;
    engine::Label* emptyLabel_ = nullptr;
    engine::Button* btnNear_ = nullptr;
    engine::Button* btnTop100_ = nullptr;
    engine::TableView* table_ = nullptr;
    RANKING_TYPE type_ = RANKING_NEAR;
    std::vector<RankingUserInfo> shown_;
    bool built_ = false;
};
