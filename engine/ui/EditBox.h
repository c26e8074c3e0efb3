#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class EditBoxDelegate;
class Label;

// A one-line text field. A tap opens editing; the desktop backend feeds keys through
// insertText/deleteBackward/closeKeyboard, and tests or the bot call typeText, which makes the
// same delegate calls a player's typing makes. setText changes the text without telling anyone.
class EditBox : public Widget {
public:
    static EditBox* create(const Size& size);
    bool init() override;
    // The text stays on the middle line of whatever size the box is given later (a layout's).
    void setContentSize(const Size& size) override;

    // Cut to the maximum length (in characters) when one is set.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    // 0 or less: unlimited.
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }
    void setFontName(const std::string& font);
    void setFontSize(float size);
    void setFontColor(const Color3B& color);
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }
    // The text or, when it is empty, the placeholder.
    Label* getDisplayLabel() const { return label_; }

    bool isEditing() const { return editing_; }
    void openKeyboard();
    void insertText(const std::string& text);
    void deleteBackward();
    // Ends editing; `confirmed` (the return key) also reports editBoxReturn.
    void closeKeyboard(bool confirmed = true);
    // Opens editing, replaces the text as typed input and confirms it.
    void typeText(const std::string& text);

protected:
    EditBox() = default;

private:
    void changeText(const std::string& text);
    void refresh();

    std::string text_;
    std::string placeholder_;
    int maxLength_ = 0;
    bool editing_ = false;
    EditBoxDelegate* delegate_ = nullptr;
    Label* label_ = nullptr;
};

}  // namespace engine
