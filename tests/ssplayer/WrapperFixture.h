#pragma once

#include <memory>
#include <string>

#include "KitFixture.h"
#include "support/GameDataFixture.h"
#include "support/HeadlessStage.h"

// The game's databases and search paths on a headless stage, with an empty animation registry;
// the fixture directory is searched after the game's resources.
class WrapperFixture : public GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        ss::ResourceManager::getInstance()->removeAllData();
        engine::TextureCache::getInstance()->removeAllTextures();
        stage_ = std::make_unique<HeadlessStage>();
        auto* files = engine::FileUtils::getInstance();
        std::vector<std::string> roots = files->getResourceRoots();
        roots.push_back(fixtureDir());
        files->setResourceRoots(roots);
    }

    void TearDown() override {
        ss::ResourceManager::getInstance()->removeAllData();
        stage_.reset();
        engine::TextureCache::getInstance()->removeAllTextures();
        GameDataFixture::TearDown();
    }

    engine::Scene* scene() const { return stage_->scene(); }
    void frames(long count) { stage_->frames(count); }

private:
    std::unique_ptr<HeadlessStage> stage_;
};
