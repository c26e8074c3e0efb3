/*
 * Runs a one-shot animation node: entering the scene starts the timeline and its end calls finish,
 * so setCallback and stopAnime count up to that moment.
 */
#include "Csb/SceneStrengthen/PartsAnimeGousei.h"

#include "Csb/SceneStrengthen/PartsAnimeGouseiReader.h"
#include "engine/base/RefPtr.h"
#include "engine/loader/LayoutLoader.h"

PartsAnimeGousei* PartsAnimeGousei::create() {
    auto* p = new PartsAnimeGousei();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

PartsAnimeGousei* PartsAnimeGousei::createFromLayout() {
    PartsAnimeGouseiReader::registerReader();
    return dynamic_cast<PartsAnimeGousei*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void PartsAnimeGousei::onEnter() {
    PartsAnimation::onEnter();
    // onEnter comes again whenever the node is added anew; the flag keeps the timeline from
    // starting twice.
    if (started_) return;
    started_ = true;
    startAnimation(kTimelineName, [this] { finish(); });
}

void PartsAnimeGousei::finish() {
    // The callback may remove this node itself: keep it alive until the end of this call.
    engine::RefPtr<PartsAnimeGousei> keep(this);
    // Taken out of the member first, so the callback can set another one without destroying itself
    // while it runs.
    std::function<void()> callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback();
    removeFromParent();
}
