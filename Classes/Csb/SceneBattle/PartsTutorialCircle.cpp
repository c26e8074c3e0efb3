/*
 * Builds the ring node, attaches it to a target and starts its loop when it enters the scene.
 * addTo relies on createNode, which registers the reader before it loads the layout.
 */
#include "Csb/SceneBattle/PartsTutorialCircle.h"

#include "Common/GameAssert.h"
#include "Csb/SceneBattle/PartsTutorialCircleReader.h"
#include "engine/loader/LayoutLoader.h"

PartsTutorialCircle* PartsTutorialCircle::create() {
    auto* c = new PartsTutorialCircle();
    if (!c->init()) {
        c->release();
        return nullptr;
    }
    c->autorelease();
    return c;
}

PartsTutorialCircle* PartsTutorialCircle::createNode() {
    PartsTutorialCircleReader::registerReader();
    auto* c = dynamic_cast<PartsTutorialCircle*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
    if (!c) GAME_ASSERT_REPORT();
    return c;
}

PartsTutorialCircle* PartsTutorialCircle::addTo(engine::Node* target) {
    // Checked before anything is created, so a null target leaves no ring without a parent.
    if (!target) {
        GAME_ASSERT_REPORT();
        return nullptr;
    }
    PartsTutorialCircle* circle = createNode();
    // createNode has already reported the failure, so null is only passed on here.
    if (!circle) return nullptr;
    const engine::Size& size = target->getContentSize();
    circle->setPosition(size.width / 2.0f * target->getScaleX(), size.height / 2.0f * target->getScaleY());
    target->addChild(circle);
    return circle;
}

void PartsTutorialCircle::onEnter() {
    PartsAnimation::onEnter();
    startAnimationLoop(kTimeline);
}
