/*
 * Runs a text field as a label plus an editing flag that openKeyboard() sets and closeKeyboard()
 * clears. Typed edits go through changeText(), which limits the text, redraws it and tells the
 * delegate. setText() and setMaxLength() apply the same limit but send no notice.
 */
#include "engine/ui/EditBox.h"

#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Label.h"

namespace engine {

EditBox* EditBox::create(const Size& size) {
    auto* e = new EditBox();
    if (!e->init()) {
        e->release();
        return nullptr;
    }
    e->autorelease();
    e->setContentSize(size);
    return e;
}

bool EditBox::init() {
    if (!Widget::init()) return false;
    label_ = Label::createWithSystemFont("", "", 24.0f);
    label_->setAnchorPoint(Vec2(0.0f, 0.5f));
    addChild(label_, 0, kInternalTag);
    setTouchEnabled(true);
    addClickEventListener([this](Ref*) { openKeyboard(); });
    return true;
}

void EditBox::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    refresh();
}

namespace {
// Counts code points rather than bytes, so a multi-byte character is never split. A limit of 0 or
// less means no limit.
std::string cut(const std::string& text, int maxLength) {
    if (maxLength <= 0) return text;
    const auto cps = FontMetrics::decode(text);
    if (cps.size() <= static_cast<size_t>(maxLength)) return text;
    std::string out;
    for (size_t i = 0; i < static_cast<size_t>(maxLength); ++i) out += FontMetrics::encode(cps[i]);
    return out;
}
}  // namespace

void EditBox::setText(const std::string& text) {
    text_ = cut(text, maxLength_);
    refresh();
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

void EditBox::setMaxLength(int length) {
    maxLength_ = length;
    text_ = cut(text_, maxLength_);
    refresh();
}

void EditBox::setFontName(const std::string& font) {
    label_->setFontName(font);
}

void EditBox::setFontSize(float size) {
    label_->setFontSize(size);
}

void EditBox::setFontColor(const Color3B& color) {
    label_->setColor(color);
}

void EditBox::refresh() {
    // A size can be set before init() has made the label.
    if (!label_) return;
    label_->setString(text_.empty() ? placeholder_ : text_);
    label_->setPosition(0.0f, getContentSize().height * 0.5f);
}

void EditBox::openKeyboard() {
    if (editing_) return;
    editing_ = true;
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::changeText(const std::string& text) {
    const std::string next = cut(text, maxLength_);
    // The comparison comes after the cut: with a limit of 3 and "abc" present, inserting "d" gives
    // "abc" again and no notice is sent.
    if (next == text_) return;
    text_ = next;
    refresh();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::insertText(const std::string& text) {
    if (!editing_) return;
    changeText(text_ + text);
}

void EditBox::deleteBackward() {
    if (!editing_ || text_.empty()) return;
    auto cps = FontMetrics::decode(text_);
    cps.pop_back();
    std::string out;
    for (uint32_t cp : cps) out += FontMetrics::encode(cp);
    changeText(out);
}

void EditBox::closeKeyboard(bool confirmed) {
    if (!editing_) return;
    editing_ = false;
    // The delegate may drop the last outside reference to this box, so it holds itself until both
    // callbacks are done. The flag is already cleared, so a nested close returns at once.
    retain();
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
    // The delegate is tested again because the first callback may have removed it.
    if (confirmed && delegate_) delegate_->editBoxReturn(this);
    release();
}

// Replaces the whole text rather than appending, and runs a full session from begin to return.
void EditBox::typeText(const std::string& text) {
    openKeyboard();
    changeText(text);
    closeKeyboard(true);
}

}  // namespace engine
