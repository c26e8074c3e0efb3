#pragma once

#include <functional>
#include <string>

#include "Common/CustomClassInterface.h"
#include "Common/PopupLayer.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

// The message popup: a text that wraps between "posLeft" and "posRight", a main button and an
// optional second one. Closing callbacks run once the popup has left the stack, so a callback
// may open the next popup.
class PartsPopup : public PopupLayer, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsPopup.csb";
    static constexpr const char* kFont = "font_white_2.fnt";
    static constexpr const char* kNegativeButtonFile = "btn_red_mini.png";
    // The most of its button's width the negative answer's text may take.
    static constexpr float kNegativeLabelShare = 0.84f;
    // Names of the nodes made in code, so that drivers find them like the layout's own.
    static constexpr const char* kTextName = "_lblText";
    static constexpr const char* kNegativeButtonName = "_btnNegative";
    static constexpr float kTextScale = 0.7f;
    // Share of the main button's width by which the two buttons stand apart from its place.
    static constexpr float kButtonSpread = 0.7f;

    static PartsPopup* create();
    // Shown at once; the button closes it and then calls back.
    static PartsPopup* createPopup(const std::string& text, std::function<void()> callback);
    // Named and not yet shown: the caller finishes it and shows it.
    static PartsPopup* createPopup(const std::string& text, std::function<void()> callback,
                                   const std::string& name);

    void onAssignMemberVariable() override;

    void setText(const std::string& text);
    void setButtonText(const std::string& text);
    // The second button, created on the first call; with `close` it closes the popup first.
    void setNegativeButton(const std::string& text, std::function<void()> callback, bool close);

    // The main button closes the popup before calling back; otherwise it only calls back.
    bool autoClose = true;

    engine::Label* getTextLabel() const { return text_; }
    engine::Button* getButton() const { return button_; }
    engine::Button* getNegativeButton() const { return negative_; }

protected:
    PartsPopup() = default;

private:
    void press(std::function<void()> callback, bool close);
    void closeThen(std::function<void()> callback);

    engine::Node* posLeft_ = nullptr;
    engine::Node* posRight_ = nullptr;
    engine::Button* button_ = nullptr;
    engine::Label* buttonLabel_ = nullptr;
    engine::Label* text_ = nullptr;
    engine::Button* negative_ = nullptr;
    engine::Label* negativeLabel_ = nullptr;
    std::function<void()> callback_;
    std::function<void()> negativeCallback_;
    bool negativeCloses_ = false;
    bool closing_ = false;
};
