/*
 * Builds a tab's screen from a layout file. If the loaded root is a TabSceneBase it is returned as
 * it is; any other root is wrapped in a PartsTabSubScreen, whose frame receives the title and the
 * close action.
 */
#include "Csb/Common/PartsTabSubScreen.h"

#include "Common/GameAssert.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsLargeTableReader.h"
#include "engine/loader/LayoutLoader.h"

TabSceneBase* PartsTabSubScreen::createScreen(const std::string& layoutFile, const std::string& title) {
    // Registered before loading, so that the frame in the layout can be built as a
    // PartsLargeTable.
    PartsLargeTableReader::registerReader();
    engine::Node* root = engine::LayoutLoader::getInstance()->createNode(layoutFile);
    if (!root) {
        GAME_ASSERT_REPORT();
        return nullptr;
    }
    if (auto* screen = dynamic_cast<TabSceneBase*>(root)) return screen;
    return create(root, title);
}

PartsTabSubScreen* PartsTabSubScreen::create(engine::Node* content, const std::string& title) {
    auto* s = new PartsTabSubScreen();
    if (!s->initWithContent(content, title)) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool PartsTabSubScreen::initWithContent(engine::Node* content, const std::string& title) {
    if (!content || !init()) return false;
    addChild(content);
    frame_ = dynamic_cast<PartsLargeTable*>(content->getChildByName(kFrameName));
    if (!frame_) {
        GAME_ASSERT_REPORT();
        // A layout without the frame still gives a usable screen, just with no title and no close
        // action set here.
        return true;
    }
    frame_->setTitle(title);
    frame_->closeCallback = [this] {
        // A second tap during the closing animation would pop another popup off the stack.
        if (closing_) return;
        closing_ = true;
        removeDialog(nullptr);
    };
    return true;
}
