/*
 * Runs an ArenaVisit when the scene is entered and shows the loading overlay during each of its
 * steps. Success opens the arena home; failure shows a popup that leads back to the quest battle.
 * The visit belongs to the scene and is cancelled on exit.
 */
#include "Csb/SceneArena/SceneArenaLoading.h"

#include "Common/CommonText.h"
#include "Common/NativeLauncher.h"
#include "Common/PopupManager.h"
#include "Csb/Common/PartsLoading.h"
#include "Csb/Common/PartsPopup.h"
#include "Network/ArenaVisit.h"
#include "SceneManager.h"
#include "engine/base/Log.h"

namespace {

// These names serve the log only. Without a default case, a compiler can warn when a new step is
// left out.
const char* stepName(ArenaVisit::Step step) {
    switch (step) {
        case ArenaVisit::Step::Register: return "register";
        case ArenaVisit::Step::Information: return "get/battleinfo2";
        case ArenaVisit::Step::Result: return "send/battleresult";
        case ArenaVisit::Step::Party: return "change/character";
        case ArenaVisit::Step::Items: return "change/item";
        case ArenaVisit::Step::None: break;
    }
    return "none";
}

}  // namespace

SceneArenaLoading* SceneArenaLoading::create() {
    auto* scene = new SceneArenaLoading();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

SceneArenaLoading::SceneArenaLoading() = default;

// Replies still on their way are dropped with the visit.
SceneArenaLoading::~SceneArenaLoading() = default;

bool SceneArenaLoading::isVisiting() const { return visit_ && visit_->isRunning(); }

void SceneArenaLoading::onEnter() {
    engine::Node::onEnter();
    // Entering the same scene again does not start a second visit, even if the first was
    // cancelled.
    if (visit_) return;
    NativeLauncher::setVisibleBanner(false);
    visit_ = std::make_unique<ArenaVisit>([this] { onReady(); }, [this] { onError(); });
    // Set before start(), so that the first step is reported too.
    visit_->setStepListener([](ArenaVisit::Step step, bool started) {
        if (started) {
            engine::Log::info("arena: %s", stepName(step));
            PartsLoading::startLoading();
        } else {
            PartsLoading::stopLoading();
        }
    });
    visit_->start();
}

void SceneArenaLoading::onExit() {
    // The back key leaves while a request is out: its reply must not act on this scene.
    if (visit_) visit_->cancel();
    engine::Node::onExit();
}

void SceneArenaLoading::onReady() {
    SceneManager::getInstance()->changeScene(SceneManager::SCENE_ARENA);
}

void SceneArenaLoading::onError() {
    // Only the first failure opens a popup.
    if (failed_) return;
    failed_ = true;
    engine::Log::warn("arena: the visit failed at %s; back to the quest battle",
                      stepName(visit_ ? visit_->getFailedStep() : ArenaVisit::Step::None));
    PartsPopup* popup = PartsPopup::createPopup(CommonText::get(kTextError), [] {
        PopupManager::getInstance()->clear();
        SceneManager::getInstance()->changeScene(SceneManager::SCENE_BATTLE);
    }, kErrorPopupName);
    // Without a popup there is no button to press, so the scene changes at once.
    if (!popup) {
        SceneManager::getInstance()->changeScene(SceneManager::SCENE_BATTLE);
        return;
    }
    popup->show();
}
