/*
 * Holds two character ids, the member to be replaced and the one chosen in the grid, with the
 * widgets that show them. Control runs from the layout callbacks to onEnter and on to reloadTable,
 * which taps, the sort button and the finish event reach again later. The virtual methods let a
 * subclass supply another list, title or event.
 */
#pragma once

#include <string>
#include <vector>

#include "Common/CustomClassInterface.h"
#include "Common/PopupLayer.h"
#include "Csb/SceneStrengthen/CharacterIconGrid.h"

namespace engine {
class EventListenerCustom;
class Label;
}  // namespace engine
class PartsCharacterCell;
class PartsCharacterIcon;
class PartsLargeTable;
class PartsSortButton;

// The box picker ("SceneCharacterBox.csb"): the bench as a grid of icons; the chosen character
// replaces the party member shown in the before cell.
class SceneCharacterBox : public PopupLayer, public CustomClassInterface {
public:
    using Character = IDataTableCharacter::Character;
    static constexpr const char* kLayoutFile = "SceneCharacterBox.csb";
    static constexpr int kTitleStringId = 31;
    static constexpr int kChangeStringId = 79;
    static constexpr int kEmptyStringId = 82;
    static constexpr float kTableWidth = 640.0f;

    static SceneCharacterBox* create();
    static SceneCharacterBox* createFromLayout();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;

    virtual void setCustomEvent();
    // keepOffset is passed on to the grid: the first load passes false, the later reloads pass
    // true.
    virtual void reloadTable(bool keepOffset);
    virtual std::vector<Character> getPartyDataList();
    virtual void initLargeTable(const std::string& title);

    // The party member to replace; set before the popup is shown.
    void setPartyMember(int iCharacterId) { member_ = iCharacterId; }
    void select(PartsCharacterIcon* icon);
    void change();

    int getSelected() const { return selected_; }
    CharacterIconGrid& getGrid() { return grid_; }
    PartsLargeTable* getLargeTable() const { return largePopup_; }
    PartsCharacterCell* getBeforeCell() const { return beforeCell_; }
    PartsCharacterCell* getAfterCell() const { return afterCell_; }
    engine::Label* getEmptyLabel() const { return lblEmpty_; }
    PartsSortButton* getSortButton() const { return sortButton_; }

protected:
    SceneCharacterBox() = default;

private:
    void updateChangeButton();

    CharacterIconGrid grid_;
    // This and the node pointers below are looked up by name and stay null if the node is absent
    // or of another type, so their uses are guarded.
    PartsLargeTable* largePopup_ = nullptr;
    engine::Node* posT_ = nullptr;
    PartsCharacterCell* beforeCell_ = nullptr;
    PartsCharacterCell* afterCell_ = nullptr;
    engine::Label* lblEmpty_ = nullptr;
    PartsSortButton* sortButton_ = nullptr;
    engine::EventListenerCustom* listener_ = nullptr;
    int member_ = 0;
    // 0 means nothing is chosen yet; select accepts ids above 0.
    int selected_ = 0;
    // Set on the first onEnter so that the set-up runs once.
    bool built_ = false;
};
