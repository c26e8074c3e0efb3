/*
 * Lets the player edit the arena name through an invisible text field laid over the plate. Each
 * change of the text is drawn on the plate by show, which also keeps it in shown_. Starting an
 * edit saves that text in remembered_, and the return key compares the two to decide whether to
 * restore the old name or store and send the new one.
 */
#include "Csb/SceneArena/PartsArenaName.h"

#include "Network/ArinaManager.h"
#include "Network/NGameNetwork.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

PartsArenaName* PartsArenaName::create() {
    auto* node = new PartsArenaName();
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

void PartsArenaName::onEnter() {
    PartsArenaPlate::onEnter();
    // onEnter can run again when the node is put back on screen; the field is made once and kept.
    if (editBox_) return;
    const engine::Size size = getContentSize();
    editBox_ = engine::EditBox::create(size);
    if (!editBox_) return;
    editBox_->setName(kEditBoxName);
    editBox_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    editBox_->setFontName(kEditFont);
    editBox_->setMaxLength(0);
    if (engine::Sprite* background = engine::Sprite::create(kEditBackground)) {
        background->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        background->setContentSize(size);
        background->setOpacity(0);
        editBox_->addChild(background, -1);
    }
    // The plate's own label shows the text; the field only takes it.
    if (engine::Label* typed = editBox_->getDisplayLabel()) typed->setVisible(false);
    editBox_->setDelegate(this);
    addChild(editBox_);
}

void PartsArenaName::show(const std::string& text) {
    shown_ = text;
    showText(text, kTextShare);
}

void PartsArenaName::reload() { show(ArinaManager::getInstance()->getPlayer().name); }

// Stores and shows the name locally but sends nothing; sending happens in editBoxReturn.
void PartsArenaName::setText(const std::string& name) {
    ArinaManager::getInstance()->setPlayerName(name);
    show(name);
}

void PartsArenaName::editBoxEditingDidBegin(engine::EditBox* box) {
    remembered_ = shown_;
    if (box) box->setText(shown_);
}

void PartsArenaName::editBoxTextChanged(engine::EditBox*, const std::string& text) { show(text); }

void PartsArenaName::editBoxReturn(engine::EditBox*) {
    // An unchanged name costs no request. The limit below counts bytes, not characters: ten kana
    // in UTF-8 take 30.
    if (shown_ == remembered_) return;
    // The server keeps no name it cannot take, so neither does the home.
    if (shown_.empty() || shown_.size() > NGameNetwork::kMaxNameBytes) {
        show(remembered_);
        return;
    }
    ArinaManager::getInstance()->setPlayerName(shown_);
    // The name is stored and shown without waiting for an answer, and no callbacks are passed.
    NGameNetwork::changeName(shown_, nullptr, nullptr);
}
