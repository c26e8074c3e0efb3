#pragma once

#include <functional>
#include <string>

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

namespace engine {
class Button;
class Label;
class TableView;
class TableViewDataSource;
class TableViewDelegate;
}  // namespace engine
class ScrollViewEx;

// The framed panel of the list screens: a title, a close button, up to two more buttons, and
// a content area between "_posBottom" and "_posTop".
class PartsLargeTable : public engine::Node, public CustomClassInterface {
public:
    static constexpr int kSecondButtonTag = 1000;
    static constexpr int kButtonLabelTag = 1002;
    static constexpr int kThirdButtonTag = 1003;
    static constexpr const char* kFont = "font_white_2.fnt";
    static constexpr const char* kSecondButtonFile = "button_yellow.png";
    static constexpr const char* kThirdButtonFile = "button_blue.png";
    static constexpr int kCloseStringId = 5;

    static PartsLargeTable* create();

    virtual engine::Node* getPosTop() const { return posTop_; }
    virtual void setPosTop(engine::Node* node) { posTop_ = node; }
    virtual engine::Node* getPosBottom() const { return posBottom_; }
    virtual void setPosBottom(engine::Node* node) { posBottom_ = node; }
    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onFinishedLoader() override;
    void onEnter() override;

    void setTitle(const std::string& text);
    // A vertical scroll view `width` wide over the whole content area, centred on it; null
    // (after an assertion report) when the area's two positions are missing.
    ScrollViewEx* addContentScrollView(float width);
    // A vertical list `width` wide, filled from the top, standing on the content area's bottom
    // and `height` high (the whole area when 0); null (after an assertion report) without the
    // area's positions.
    engine::TableView* addContentTable(engine::TableViewDataSource* source,
                                       engine::TableViewDelegate* delegate, float width, float height = 0.0f);
    // The height, in the content area's units, from its bottom up to `top`, a node that stands
    // beside this frame in the frame's parent.
    float heightBelow(const engine::Node* top) const;
    void setButtonEnabled(bool enabled);
    void setSecondButton(const std::string& title, std::function<void()> action);
    void setSecondButtonTitle(const std::string& text);
    void setSecondButtonEnabled(bool enabled);
    void setThirdButton(const std::string& title, std::function<void()> action);
    void setThirdButtonEnabled(bool enabled);
    void moveButtonPosRight();
    void changeBtnSize();

    std::function<void()> closeCallback;

    engine::Button* getCloseButton() const { return btnClose_; }
    engine::Button* getSecondButton() const;
    engine::Button* getThirdButton() const;
    engine::Label* getTitleLabel() const { return lblTitle_; }

protected:
    PartsLargeTable() = default;

private:
    engine::Button* makeButton(const std::string& file, int tag, const std::string& title,
                               std::function<void()> action);
    static void fitLabel(engine::Label* label, engine::Button* button);
    static void setButtonLook(engine::Button* button, bool enabled);

    engine::Label* lblTitle_ = nullptr;
    engine::Button* btnClose_ = nullptr;
    engine::Label* lblClose_ = nullptr;
    engine::Node* posTop_ = nullptr;
    engine::Node* posBottom_ = nullptr;
    engine::Node* flag_ = nullptr;
    float titleScale_ = 1.0f;
};
