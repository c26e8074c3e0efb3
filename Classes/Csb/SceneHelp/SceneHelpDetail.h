#pragma once

#include "Common/CustomClassInterface.h"
#include "Common/PopupLayer.h"

namespace engine {
class Label;
}
class PartsLargeTable;
class ScrollViewEx;

// One help page ("SceneHelpDetail.csb"): the topic's text, or the layout it names, in a
// scroll area.
class SceneHelpDetail : public PopupLayer, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "SceneHelpDetail.csb";
    static constexpr const char* kFont = "font_white_2.fnt";
    static constexpr const char* kTextName = "_lblText";
    static constexpr float kScrollWidth = 640.0f;
    static constexpr float kTextScale = 0.5f;
    // Wrap width of the text, in scaled units.
    static constexpr float kWrapWidth = 600.0f;
    static constexpr float kTextGap = 20.0f;

    static SceneHelpDetail* create();
    static SceneHelpDetail* createFromLayout();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;

    void setHelpId(int id) { helpId_ = id; }
    int getHelpId() const { return helpId_; }
    void initView();

    ScrollViewEx* getScrollView() const { return scroll_; }
    // The page's text; none for a page that shows a layout.
    engine::Label* getText() const { return text_; }
    PartsLargeTable* getLargeTable() const { return largePopup_; }

protected:
    SceneHelpDetail() = default;

private:
    int helpId_ = 0;
    PartsLargeTable* largePopup_ = nullptr;
    ScrollViewEx* scroll_ = nullptr;
    engine::Label* text_ = nullptr;
};
