/*
 * Builds the popup shown after a synthesis by loading its own layout and changing the title of the
 * inherited detail screen. The rest of its behaviour comes from SceneCharacterDetail.
 */
#include "Csb/SceneStrengthen/PartsSysthesisResult.h"

#include "Csb/Common/PartsLargeTable.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/PartsSysthesisResultReader.h"
#include "engine/loader/LayoutLoader.h"

PartsSysthesisResult* PartsSysthesisResult::create() {
    auto* p = new PartsSysthesisResult();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

PartsSysthesisResult* PartsSysthesisResult::createFromLayout() {
    registerReaders();
    PartsSysthesisResultReader::registerReader();
    return dynamic_cast<PartsSysthesisResult*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void PartsSysthesisResult::onEnter() {
    // The base class goes first, so the title set afterwards is the one that stays. Without a
    // frame the title is skipped.
    SceneCharacterDetail::onEnter();
    if (PartsLargeTable* frame = getLargeTable()) frame->setTitle(CharacterScreenKit::text(kTitleStringId));
}
