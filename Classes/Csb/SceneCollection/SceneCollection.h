#pragma once

#include <string>
#include <vector>

#include "Common/CustomClassInterface.h"
#include "Common/PopupLayer.h"
#include "Csb/SceneStrengthen/CharacterIconGrid.h"
#include "Database/MData/MDataCharacter.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

class PartsCharacterIcon;
class PartsCollectionCell;
class PartsLargeTable;

// The catalogue ("SceneCollection.csb"): every master character kind in catalogue order, four
// icons to a row, kinds never owned as black silhouettes; a tapped icon fills the detail cell.
class SceneCollection : public PopupLayer,
                        public CustomClassInterface,
                        public engine::TableViewDataSource,
                        public engine::TableViewDelegate {
public:
    static constexpr const char* kLayoutFile = "SceneCollection.csb";
    static constexpr int kTitleStringId = 50;
    static constexpr float kTableWidth = 640.0f;

    // One kind of the list, with whether it was in the collection when the list was built.
    struct CharaData {
        MData::Character character;
        bool collected = false;
    };

    static SceneCollection* create();
    static SceneCollection* createFromLayout();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onFinishedLoader() override;
    void onEnter() override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    virtual void reloadTable();

    void initLargeTable(const std::string& title);
    void initTableView();
    void initCharacterCell();

    const std::vector<CharaData>& getList() const { return list_; }
    int getRowCount() const { return rows_; }
    engine::TableView* getTableView() const { return grid_.getTableView(); }
    PartsCollectionCell* getCharacterCell() const { return characterCell_; }
    PartsLargeTable* getLargeTable() const { return largePopup_; }
    // The icon of that kind in a row on screen; none when it is not drawn.
    PartsCharacterIcon* findIcon(int mCharacterId) const { return grid_.findIcon(mCharacterId); }

protected:
    SceneCollection() = default;

private:
    void showDetail(PartsCharacterIcon* icon);

    std::vector<CharaData> list_;
    int rows_ = 0;
    CharacterIconGrid grid_{CharacterIconGrid::Ids::Master};
    PartsLargeTable* largePopup_ = nullptr;
    engine::Node* posT_ = nullptr;
    PartsCollectionCell* characterCell_ = nullptr;
    bool built_ = false;
};
