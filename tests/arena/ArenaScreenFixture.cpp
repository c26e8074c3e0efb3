/*
 * Steps the arena screens frame by frame on a headless stage while replies arrive in real time.
 * Every wait goes through frames(), which lets open requests finish before it advances the game,
 * so game time does not run ahead of the network. The remaining helpers read the node tree of the
 * running scene. The stage is built after the test environment and taken down before it.
 */
#include "ArenaScreenFixture.h"

#include <chrono>
#include <thread>

#include "Csb/Common/PartsPopup.h"
#include "Csb/SceneArena/SceneArena.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/HttpClient.h"
#include "engine/ui/Label.h"
#include "support/HeadlessStage.h"

namespace {

// Returns at once when no client has been created. After 30 real seconds it gives up silently, and
// the frame runs with the request still open.
void awaitNetwork() {
    engine::HttpClient* client = engine::HttpClient::peekInstance();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (client && client->getUnansweredCount() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace

ArenaScreenFixture::ArenaScreenFixture() = default;
ArenaScreenFixture::~ArenaScreenFixture() = default;

void ArenaScreenFixture::SetUp() {
    ArenaTestEnv::SetUp();
    stage_ = std::make_unique<HeadlessStage>();
}

void ArenaScreenFixture::TearDown() {
    // Popups are released while the stage still exists.
    PopupManager::getInstance()->clear();
    stage_.reset();
    ArenaTestEnv::TearDown();
}

void ArenaScreenFixture::frames(long count) {
    for (long i = 0; i < count; ++i) {
        awaitNetwork();
        stage_->frames(1);
    }
}

// Seconds are game time at 30 frames each, so 0.5 allows 15 frames. The condition is tested before
// each frame and once more after the last, so a limit of 0 still tests it once.
bool ArenaScreenFixture::runUntil(const std::function<bool()>& done, double seconds) {
    const long limit = static_cast<long>(seconds * 30.0);
    for (long i = 0; i < limit; ++i) {
        if (done()) return true;
        frames(1);
    }
    return done();
}

engine::Node* ArenaScreenFixture::root() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

// Direct children are tried before going deeper, and the first match wins. Where a name occurs
// more than once, start from a node that contains only the wanted one.
engine::Node* ArenaScreenFixture::findNamed(engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (engine::Node* child = node->getChildByName(name)) return child;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = findNamed(child, name)) return found;
    return nullptr;
}

std::string ArenaScreenFixture::textOf(engine::Node* node, const std::string& name) {
    auto* label = dynamic_cast<engine::Label*>(findNamed(node, name));
    return label ? label->getString() : "<none>";
}

std::string ArenaScreenFixture::popupText() {
    auto* popup = topPopup<PartsPopup>();
    return popup && popup->getTextLabel() ? popup->getTextLabel()->getString() : "<none>";
}

bool ArenaScreenFixture::enterArena() {
    changeScene(SceneManager::SCENE_ARENA_LOADING);
    return runUntil([] { return running<SceneArena>() != nullptr; }) && sceneId() == SceneManager::SCENE_ARENA;
}
