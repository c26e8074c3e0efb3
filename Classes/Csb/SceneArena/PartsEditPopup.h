#pragma once

#include <functional>
#include <string>

#include "Common/CustomClassInterface.h"
#include "Common/PopupLayer.h"
#include "engine/ui/EditBoxDelegate.h"

namespace engine {
class Button;
class EditBox;
class Label;
}  // namespace engine

// The first-name popup ("PartsEditPopup.csb"): a prompt, a field over "Image_2" whose text
// shows in "_lblName", and a confirm button that stays grey until a name is there.
class PartsEditPopup : public PopupLayer, public CustomClassInterface, public engine::EditBoxDelegate {
public:
    static constexpr const char* kLayoutFile = "PartsEditPopup.csb";
    static constexpr const char* kEditBoxName = "_editName";
    static constexpr const char* kEditBackground = "toumei.png";
    static constexpr int kMaxCharacters = 10;
    static constexpr int kTextConfirm = 79;

    using Callback = std::function<void(const std::string& name)>;

    static PartsEditPopup* create();
    // Built from its layout with the prompt shown; not yet shown.
    static PartsEditPopup* createFromLayout(const std::string& prompt);

    void onAssignMemberVariable() override;
    void onFinishedLoader() override;

    // The confirm button calls back only when `enabled` is true.
    void setCallback(Callback callback, bool enabled);
    void confirm();

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxEditingDidEnd(engine::EditBox*) override {}
    void editBoxReturn(engine::EditBox* box) override;

    engine::EditBox* getEditBox() const { return editBox_; }
    engine::Button* getConfirmButton() const { return button_; }
    engine::Label* getNameLabel() const { return lblName_; }

protected:
    PartsEditPopup() = default;

private:
    void setConfirmEnabled(bool enabled);

    engine::Label* lblMessage_ = nullptr;
    engine::Label* lblName_ = nullptr;
    engine::Node* image_ = nullptr;
    engine::Button* button_ = nullptr;
    engine::Label* lblButton_ = nullptr;
    engine::EditBox* editBox_ = nullptr;
    Callback callback_;
    bool callbackEnabled_ = false;
    bool closing_ = false;
};
