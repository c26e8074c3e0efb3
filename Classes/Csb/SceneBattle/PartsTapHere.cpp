/*
 * Builds the hint node and keeps its animation looping. createNode registers the reader before it
 * loads the layout, the label text is filled in when members are assigned, and onEnter starts the
 * loop and sets the opacity.
 */
#include "Csb/SceneBattle/PartsTapHere.h"

#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Csb/SceneBattle/PartsTapHereReader.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"

PartsTapHere* PartsTapHere::create() {
    auto* t = new PartsTapHere();
    if (!t->init()) {
        t->release();
        return nullptr;
    }
    t->autorelease();
    return t;
}

PartsTapHere* PartsTapHere::createNode() {
    PartsTapHereReader::registerReader();
    // The cast gives null both when nothing loads and when the loaded root is of another type.
    auto* t = dynamic_cast<PartsTapHere*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
    if (!t) GAME_ASSERT_REPORT();
    return t;
}

void PartsTapHere::onAssignMemberVariable() {
    auto* label = dynamic_cast<engine::Label*>(getChildByName(kLabelName));
    if (!label) {
        GAME_ASSERT_REPORT();
        return;
    }
    label->setString(CommonText::get(kTextStringId));
}

void PartsTapHere::onEnter() {
    PartsAnimation::onEnter();
    startAnimationLoop(kTimeline);
    setOpacity(kOpacity);
}
