/*
 * Shows one dot as one of two pictures and keeps the node's size equal to its sprite's. The owner
 * must fill in offFile and onFile before setPageDot, as both start empty.
 */
#include "Csb/Common/PartsPageDot.h"

#include "Common/GameAssert.h"
#include "Common/Utility.h"
#include "Csb/Common/PartsPageDotReader.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Sprite.h"

PartsPageDot* PartsPageDot::create() {
    auto* d = new PartsPageDot();
    if (!d->init()) {
        d->release();
        return nullptr;
    }
    d->autorelease();
    return d;
}

PartsPageDot* PartsPageDot::createFromLayout() {
    PartsPageDotReader::registerReader();
    return dynamic_cast<PartsPageDot*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void PartsPageDot::onAssignMemberVariable() {
    sprite_ = dynamic_cast<engine::Sprite*>(getChildByName("spDot"));
    // Sized already at loading, because the row measures a new dot before any picture is set.
    if (sprite_) setContentSize(sprite_->getContentSize());
}

void PartsPageDot::setPageDot(bool on) {
    if (!sprite_) {
        GAME_ASSERT_REPORT();
        return;
    }
    Utility::setImage(sprite_, on ? onFile : offFile, Utility::kResTypeFile);
    setContentSize(sprite_->getContentSize());
}
