/*
 * Shows one help topic in a scroll view, either as text or as a layout of its own. The help id has
 * to be set before the page enters, since onEnter calls initView just while scroll_ is null. The
 * content is added together with its size, and updateScrollView comes last.
 */
#include "Csb/SceneHelp/SceneHelpDetail.h"

#include "Common/GameAssert.h"
#include "Common/ScrollViewEx.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsLargeTableReader.h"
#include "Csb/SceneHelp/PartsHelpDetailReader.h"
#include "Csb/SceneHelp/SceneHelpDetailReader.h"
#include "Database/MDataManager/MDataTableHelpManager.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"

SceneHelpDetail* SceneHelpDetail::create() {
    auto* s = new SceneHelpDetail();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

SceneHelpDetail* SceneHelpDetail::createFromLayout() {
    SceneHelpDetailReader::registerReader();
    return dynamic_cast<SceneHelpDetail*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void SceneHelpDetail::onRegisterCustomClass() {
    PartsLargeTableReader::registerReader();
    // The page layouts loaded in initView have PartsHelpDetail as their root, so its reader is
    // needed too.
    PartsHelpDetailReader::registerReader();
}

void SceneHelpDetail::onAssignMemberVariable() {
    largePopup_ = dynamic_cast<PartsLargeTable*>(getChildByName("_largePopup"));
    if (!largePopup_) GAME_ASSERT_REPORT();
}

void SceneHelpDetail::onEnter() {
    PopupLayer::onEnter();
    if (!scroll_) initView();
}

void SceneHelpDetail::initView() {
    if (!largePopup_) {
        GAME_ASSERT_REPORT();
        return;
    }
    largePopup_->closeCallback = [this] { removeDialog(nullptr); };
    scroll_ = largePopup_->addContentScrollView(kScrollWidth);
    if (!scroll_) return;

    const MData::Help* topic = MDataTableHelpManager::getInstance()->getHelp(helpId_);
    // An unknown id leaves an empty page whose close callback is already set.
    if (!topic) return;
    largePopup_->setTitle(topic->title);
    if (topic->layout_file.empty()) {
        text_ = engine::Label::createWithBMFont(kFont, "[" + topic->title + "]\r\n\r\n" + topic->body,
                                                engine::TextHAlignment::LEFT);
        text_->setName(kTextName);
        text_->setScale(kTextScale);
        // The width is compared as drawn, but setWidth counts before scaling: at a scale of 0.5, a
        // wrap of 600 would need 1200.
        if (text_->getContentSize().width * kTextScale > kWrapWidth) text_->setWidth(kWrapWidth / kTextScale);
        // Measured after wrapping, which changes the height. The content size leaves out the
        // node's own scale, so it is multiplied in below.
        const engine::Size size = text_->getContentSize();
        scroll_->addChildEx(text_, engine::Size(size.width * kTextScale, size.height * kTextScale + kTextGap));
    } else {
        engine::Node* page = engine::LayoutLoader::getInstance()->createNode(topic->layout_file);
        if (!page) {
            GAME_ASSERT_REPORT();
            return;
        }
        scroll_->addChildEx(page, page->getContentSize());
    }
    scroll_->updateScrollView();
}
