/*
 * Asks for a name and hands it back once the popup has closed. The loader step lays an edit box
 * over "Image_2"; its delegate calls copy the typed text into lblName_, which is the one place the
 * name is read from. Ending the input decides whether the button is enabled, and confirm() strips
 * line breaks, closes the popup and then calls back.
 */
#include "Csb/SceneArena/PartsEditPopup.h"

#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Csb/SceneArena/PartsEditPopupReader.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Work/ArenaRules.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

PartsEditPopup* PartsEditPopup::create() {
    auto* popup = new PartsEditPopup();
    if (!popup->init()) {
        popup->release();
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

PartsEditPopup* PartsEditPopup::createFromLayout(const std::string& prompt) {
    PartsEditPopupReader::registerReader();
    auto* popup = dynamic_cast<PartsEditPopup*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
    if (popup && popup->lblMessage_) popup->lblMessage_->setString(prompt);
    return popup;
}

void PartsEditPopup::onAssignMemberVariable() {
    lblMessage_ = dynamic_cast<engine::Label*>(getChildByName("_lblMessage"));
    lblName_ = dynamic_cast<engine::Label*>(getChildByName("_lblName"));
    image_ = getChildByName("Image_2");
    button_ = dynamic_cast<engine::Button*>(getChildByName("button"));
    lblButton_ = button_ ? dynamic_cast<engine::Label*>(button_->getChildByName("_lblBtn")) : nullptr;
    // The prompt and button texts are left out of this check; they are tested for null where they
    // are used.
    if (!lblName_ || !image_ || !button_) GAME_ASSERT_REPORT();
}

void PartsEditPopup::onFinishedLoader() {
    if (lblName_) lblName_->setString("");
    if (lblButton_) lblButton_->setString(CommonText::get(kTextConfirm));
    if (button_) {
        button_->setPressedActionEnabled(true);
        button_->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType type) {
            if (type == engine::Widget::TouchEventType::ENDED) confirm();
        });
    }
    // Done before the early returns below, so the button stays disabled even when no edit box can
    // be made.
    setConfirmEnabled(false);
    if (!image_) return;
    const engine::Size size = image_->getContentSize();
    editBox_ = engine::EditBox::create(size);
    if (!editBox_) return;
    editBox_->setName(kEditBoxName);
    editBox_->setMaxLength(kMaxCharacters);
    // The field is see-through: "_lblName" shows what is typed.
    if (engine::Label* typed = editBox_->getDisplayLabel()) typed->setOpacity(0);
    // Sized to the field and anchored at its lower left corner, so it covers the field exactly;
    // the order -1 puts it behind the field's own content.
    if (engine::Sprite* background = engine::Sprite::create(kEditBackground)) {
        background->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        background->setContentSize(size);
        editBox_->addChild(background, -1);
    }
    // Taking the anchor as well as the position makes the box cover the image whatever the image's
    // anchor is; one order higher keeps it in front.
    editBox_->setAnchorPoint(image_->getAnchorPoint());
    editBox_->setPosition(image_->getPosition());
    editBox_->setDelegate(this);
    addChild(editBox_, image_->getLocalZOrder() + 1);
}

// Until this is called with enabled true, confirm() returns at once and the popup stays open.
void PartsEditPopup::setCallback(Callback callback, bool enabled) {
    callback_ = std::move(callback);
    callbackEnabled_ = enabled;
}

void PartsEditPopup::setConfirmEnabled(bool enabled) { CharacterScreenKit::setLook(button_, enabled); }

void PartsEditPopup::editBoxEditingDidBegin(engine::EditBox* box) {
    // Starts the edit from the name now shown, so opening the field again does not lose it.
    if (box && lblName_) box->setText(lblName_->getString());
}

void PartsEditPopup::editBoxTextChanged(engine::EditBox*, const std::string& text) {
    if (lblName_) lblName_->setString(text);
}

// The button is judged here and not at each change, so it stays as it was while typing goes on.
void PartsEditPopup::editBoxReturn(engine::EditBox*) {
    // Line breaks are dropped on confirm, so a name of nothing else is no name.
    setConfirmEnabled(lblName_ && !ArenaRules::withoutLineBreaks(lblName_->getString()).empty());
}

void PartsEditPopup::confirm() {
    if (!callbackEnabled_ || closing_ || !button_ || !button_->isEnabled() || !lblName_) return;
    // Set before removal starts, so a second tap while the popup closes cannot call back twice.
    closing_ = true;
    const std::string name = ArenaRules::withoutLineBreaks(lblName_->getString());
    Callback callback = callback_;
    // Holds copies of the callback and name and not the popup, which may be gone when this runs.
    removeDialog([callback, name] {
        if (callback) callback(name);
    });
}
