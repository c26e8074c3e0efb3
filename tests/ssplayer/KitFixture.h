/*
 * Gives the animation player tests a small engine to run in, with no window and only the fixture
 * files to load. SetUp clears the shared singletons, notes their settings and starts a scene;
 * tests then add players and step frames; TearDown takes it all apart, counts the objects left and
 * puts the settings back. A derived SetUp must call this one first, since addPlayer needs the
 * scene.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Library/SSPlayer/Player.h"
#include "Library/SSPlayer/ResourceManager.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/TextureCache.h"

// The animation files and pictures of tests/ssplayer/fixtures.
inline std::string fixtureDir() {
    return std::string(MARBLEWISP_SOURCE_DIR) + "/tests/ssplayer/fixtures";
}

// The picture file a part sprite shows, without its directory; "" for none.
inline std::string pictureOf(const engine::Sprite* sprite) {
    if (!sprite || !sprite->getTexture()) return "";
    const std::string& path = sprite->getTexture()->getPath();
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
    // returned.
    return path.substr(path.find_last_of('/') + 1);
}

// A running scene on the headless backend, assets from the fixture directory only, an empty
// animation registry, captured error lines, and a check that every engine object is freed.
class KitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::TextureCache::getInstance()->removeAllTextures();
        ss::ResourceManager::getInstance()->removeAllData();
        // Taken after the clearing above, so that leftovers of an earlier test do not count, and
        // before the backend and scene exist, so that both must be gone again at the end.
        baseline_ = engine::Ref::liveObjects();
        auto* files = engine::FileUtils::getInstance();
        savedRoots_ = files->getResourceRoots();
        savedSearchPaths_ = files->getSearchPaths();
        files->setResourceRoots({fixtureDir()});
        files->setSearchPaths({});
        // The sink holds this, so TearDown must put the old one back before the fixture is
        // destroyed.
        previousSink_ = engine::Log::setSink([this](engine::Log::Level level, const std::string& line) {
            if (level == engine::Log::Level::Error) errors_.push_back(line);
        });
        backend_ = std::make_unique<engine::HeadlessBackend>();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
    }

    void TearDown() override {
        ss::ResourceManager::getInstance()->removeAllData();
        engine::Director::getInstance()->reset();
        backend_.reset();
        engine::TextureCache::getInstance()->removeAllTextures();
        // An EXPECT and not an ASSERT, so that the sink and paths below are restored even after a
        // leak. The count is right only once the registry, director, backend and textures have let
        // go of their objects.
        EXPECT_EQ(engine::Ref::liveObjects(), baseline_) << "engine objects leaked";
        engine::Log::setSink(previousSink_);
        auto* files = engine::FileUtils::getInstance();
        files->setResourceRoots(savedRoots_);
        files->setSearchPaths(savedSearchPaths_);
    }

    static ss::ResourceManager* registry() { return ss::ResourceManager::getInstance(); }

    // A player on the scene showing the data of `key`, registered from `file` first when given.
    ss::Player* addPlayer(const std::string& key, const std::string& file = "") {
        // Without a file the key must have been registered before.
        if (!file.empty()) {
            // ASSERT_TRUE cannot be used here, as it needs a function that returns void.
            EXPECT_TRUE(registry()->addDataWithKey(key, file)) << file;
        }
        ss::Player* player = ss::Player::create();
        EXPECT_TRUE(player->setData(key)) << key;
        scene_->addChild(player);
        return player;
    }

    void frames(long count) { backend_->runFrames(count); }

    int errorCount(const std::string& text) const {
        // Counts lines, not matches: a line holding the text twice counts once.
        return static_cast<int>(std::count_if(errors_.begin(), errors_.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

    // Not released by the fixture itself; the pointer is not to be used after the director's reset
    // in TearDown.
    engine::Scene* scene_ = nullptr;

private:
    std::unique_ptr<engine::HeadlessBackend> backend_;
    long baseline_ = 0;
    std::vector<std::string> errors_;
    engine::Log::Sink previousSink_;
    std::vector<std::string> savedRoots_;
    std::vector<std::string> savedSearchPaths_;
};
