/*
 * Turns a character into rows ordered by level and keeps both the character and the rows.
 * setICharacter is the entry point and can be called again; it needs the nodes found by
 * onAssignMemberVariable to show a title and cells.
 */
#pragma once

#include <string>
#include <vector>

#include "Common/CustomClassInterface.h"
#include "Common/PopupLayer.h"
#include "Database/IDataTable/Character/IDataTableCharacter.h"

class PartsLargeTable;
class ScrollViewEx;

// What a character learns and at which level ("SceneLearnAbility.csb"): its skills and
// abilities in level order, the ones not reached yet in grey.
class SceneLearnAbility : public PopupLayer, public CustomClassInterface {
public:
    // One row with its texts already resolved, so making its cell needs no further table lookup.
    struct LearnAnilityData {
        std::string name;
        std::string description;
        int level = 0;
    };
    static constexpr const char* kLayoutFile = "SceneLearnAbility.csb";
    static constexpr int kTitleStringId = 39;
    static constexpr int kAbilityStringId = 11;
    static constexpr float kScrollWidth = 640.0f;
    static constexpr float kCellGap = 20.0f;

    static SceneLearnAbility* create();
    static SceneLearnAbility* createFromLayout();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;

    void setICharacter(const IDataTableCharacter::Character& character);

    const std::vector<LearnAnilityData>& getRows() const { return rows_; }
    ScrollViewEx* getScrollView() const { return scroll_; }
    PartsLargeTable* getLargeTable() const { return largePopup_; }

protected:
    SceneLearnAbility() = default;

private:
    PartsLargeTable* largePopup_ = nullptr;
    ScrollViewEx* scroll_ = nullptr;
    // Copy taken by setICharacter; its level decides which rows count as reached.
    IDataTableCharacter::Character character_;
    std::vector<LearnAnilityData> rows_;
};
