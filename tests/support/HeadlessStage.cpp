/*
 * Runs the engine without a display, so that tests can advance it by an exact number of frames or
 * seconds.
 */
#include "support/HeadlessStage.h"

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/FileUtils.h"

HeadlessStage::HeadlessStage() {
    auto* director = engine::Director::getInstance();
    // Clears whatever an earlier test left in the shared director.
    director->reset();
    engine::FileUtils::getInstance()->setSearchPaths({"csb", "image", "db", "spritestudio", "sound", "font"});
    backend_ = std::make_unique<engine::HeadlessBackend>();
    director->runWithScene(engine::Scene::create());
}

HeadlessStage::~HeadlessStage() {
    // The director is reset while the backend still exists, the reverse of the order in the
    // constructor.
    engine::Director::getInstance()->reset();
    backend_.reset();
}

engine::Scene* HeadlessStage::scene() const {
    return engine::Director::getInstance()->getRunningScene();
}

void HeadlessStage::frames(long count) {
    backend_->runFrames(count);
}

void HeadlessStage::seconds(double seconds) {
    backend_->runSeconds(seconds);
}
