/*
 * Keeps the nodes and the scroll view of the details popup while setICharacter replaces what they
 * show. The nodes come from onAssignMemberVariable and the scroll view from onFinishedLoader. No
 * character id is stored here, so changed data shows up after another call to setICharacter.
 */
#pragma once

#include "Common/CustomClassInterface.h"
#include "Common/PopupLayer.h"

namespace engine {
class Label;
}
class PartsCharacterDetailCell;
class PartsLargeTable;
class ScrollViewEx;

// A character's details ("SceneCharacterDetail.csb"): its cell with stat bars, then its skills
// and the abilities it has learned.
class SceneCharacterDetail : public PopupLayer, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "SceneCharacterDetail.csb";
    static constexpr int kTitleStringId = 86;
    static constexpr float kScrollWidth = 640.0f;
    static constexpr float kCellGap = 20.0f;

    static SceneCharacterDetail* create();
    static SceneCharacterDetail* createFromLayout();
    // The readers a layout that opens this popup needs.
    static void registerReaders();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onFinishedLoader() override;
    void onEnter() override;

    // Can be called again, as the old cells are cleared first. An id with no stored character
    // changes nothing.
    void setICharacter(int iCharacterId);

    PartsLargeTable* getLargeTable() const { return largePopup_; }
    PartsCharacterDetailCell* getCharacterCell() const { return characterCell_; }
    ScrollViewEx* getScrollView() const { return scroll_; }

protected:
    SceneCharacterDetail() = default;

private:
    PartsLargeTable* largePopup_ = nullptr;
    engine::Node* posT_ = nullptr;
    engine::Label* lblMax_ = nullptr;
    engine::Label* lblPosession_ = nullptr;
    PartsCharacterDetailCell* characterCell_ = nullptr;
    // Stays null if the large popup or either marker is absent; setICharacter then skips the list.
    ScrollViewEx* scroll_ = nullptr;
};
