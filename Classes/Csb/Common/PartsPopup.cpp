/*
 * Builds the message popup from its layout and runs its buttons. createPopup loads the layout,
 * which finds the nodes and wires the main button, and then sets the text and stores the callback.
 * A finished tap on either button goes through press, which either calls back directly or closes
 * the popup first. After a close the callback waits for the removal and then for a timer on the
 * running scene.
 */
#include "Csb/Common/PartsPopup.h"

#include "Common/GameAssert.h"
#include "Csb/Common/PartsPopupReader.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace {
constexpr const char* kAfterCloseTimerKey = "partspopupclosed";

// The closing popup calls back before the stack drops its top entry, so a popup opened right
// then would be popped in its place: wait for the next frame.
void runAfterClose(std::function<void()> callback) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        // Without a running scene there is no timer to wait on, so the callback runs at once.
        callback();
        return;
    }
    // Gives each callback its own timer key, so that two popups closed in one frame do not share a
    // timer and lose a callback.
    static unsigned int serial = 0;
    scene->scheduleOnce([callback](float) { callback(); }, 0.0f,
                        kAfterCloseTimerKey + std::to_string(++serial));
}
}  // namespace

PartsPopup* PartsPopup::create() {
    auto* p = new PartsPopup();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

PartsPopup* PartsPopup::createPopup(const std::string& text, std::function<void()> callback) {
    PartsPopup* popup = createPopup(text, std::move(callback), "");
    if (popup) popup->show();
    return popup;
}

PartsPopup* PartsPopup::createPopup(const std::string& text, std::function<void()> callback,
                                    const std::string& name) {
    PartsPopupReader::registerReader();
    auto* popup = dynamic_cast<PartsPopup*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
    if (!popup) {
        GAME_ASSERT_REPORT();
        return nullptr;
    }
    if (!name.empty()) popup->setName(name);
    popup->setText(text);
    popup->callback_ = std::move(callback);
    popup->autoClose = true;
    return popup;
}

void PartsPopup::onAssignMemberVariable() {
    posLeft_ = getChildByName("posLeft");
    posRight_ = getChildByName("posRight");
    button_ = dynamic_cast<engine::Button*>(getChildByName("button"));
    buttonLabel_ = button_ ? dynamic_cast<engine::Label*>(button_->getChildByName("_lblBtn")) : nullptr;
    if (!button_) {
        GAME_ASSERT_REPORT();
        return;
    }
    button_->setPressedActionEnabled(true);
    button_->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType type) {
        // The members are read at the tap, not here: this runs while the layout loads, before
        // createPopup stores the callback, and owners may still change autoClose.
        if (type == engine::Widget::TouchEventType::ENDED) press(callback_, autoClose);
    });
}

void PartsPopup::setText(const std::string& text) {
    if (!posLeft_ || !posRight_) {
        GAME_ASSERT_REPORT();
        return;
    }
    if (!text_) {
        text_ = engine::Label::createWithBMFont(kFont, "", engine::TextHAlignment::CENTER);
        text_->setName(kTextName);
        text_->setScale(kTextScale);
        text_->setPosition(0.0f, posLeft_->getPositionY());
        addChild(text_);
    }
    // Lifts the wrapping of an earlier text, so that the width measured below is that of the
    // unwrapped text.
    text_->setWidth(0.0f);
    text_->setString(text);
    const float room = posRight_->getPositionX() - posLeft_->getPositionX();
    // The wrap width is in unscaled units. With 420 of room, a text 700 wide would show at 490, so
    // it wraps at 420 / 0.7 = 600, which shows as 420.
    if (text_->getContentSize().width * kTextScale > room) text_->setWidth(room / kTextScale);
}

void PartsPopup::setButtonText(const std::string& text) {
    if (buttonLabel_) buttonLabel_->setString(text);
}

// Later calls reuse the button and replace its callback, closing rule and text. Needs the main
// button, whose place and label scale it takes over.
void PartsPopup::setNegativeButton(const std::string& text, std::function<void()> callback, bool close) {
    if (!button_) {
        GAME_ASSERT_REPORT();
        return;
    }
    negativeCallback_ = std::move(callback);
    negativeCloses_ = close;
    if (!negative_) {
        negative_ = engine::Button::create(kNegativeButtonFile);
        if (!negative_) {
            GAME_ASSERT_REPORT();
            return;
        }
        negative_->setName(kNegativeButtonName);
        const float shift = kButtonSpread * button_->getContentSize().width;
        negative_->setPosition(button_->getPositionX() - shift, button_->getPositionY());
        // Moved after the second button took its place from the old position, and only on
        // creation, or each call would push it further. A main button 200 wide at x = 0 gives -140
        // and 140.
        button_->setPositionX(button_->getPositionX() + shift);
        negativeLabel_ = engine::Label::createWithBMFont(kFont, "", engine::TextHAlignment::CENTER);
        // Centred on its own picture, which is smaller than the main button's.
        const engine::Size size = negative_->getContentSize();
        negativeLabel_->setPosition(size.width * 0.5f, size.height * 0.5f);
        if (buttonLabel_) negativeLabel_->setScale(buttonLabel_->getScaleX(), buttonLabel_->getScaleY());
        negative_->addChild(negativeLabel_);
        negative_->setPressedActionEnabled(true);
        negative_->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType type) {
            if (type == engine::Widget::TouchEventType::ENDED) press(negativeCallback_, negativeCloses_);
        });
        addChild(negative_, button_->getLocalZOrder());
    }
    negativeLabel_->setString(text);
    const float scale = buttonLabel_ ? buttonLabel_->getScaleX() : 1.0f;
    const float limit = negative_->getContentSize().width * kNegativeLabelShare;
    const float width = negativeLabel_->getContentSize().width;
    // Starts from the main label's scale each time, so an earlier shrink does not stick. On a
    // button 150 wide the limit is 126: a text 300 wide at scale 0.5 would show at 150, so it gets
    // 126 / 300 = 0.42. An empty text never reaches the division.
    negativeLabel_->setScale(width * scale > limit ? limit / width : scale);
}

// Takes the callback by value, so the running copy survives if it replaces the stored one or the
// popup goes away.
void PartsPopup::press(std::function<void()> callback, bool close) {
    // A tap during the closing animation would close (and pop) a second time.
    if (closing_) return;
    if (close) {
        closeThen(std::move(callback));
    } else if (callback) {
        callback();
    }
}

void PartsPopup::closeThen(std::function<void()> callback) {
    // Never reset: once closing, the popup ignores its buttons for good.
    closing_ = true;
    // The lambda captures the callback but not the popup, so it does not depend on the popup still
    // existing.
    removeDialog([callback] {
        if (callback) runAfterClose(callback);
    });
}
