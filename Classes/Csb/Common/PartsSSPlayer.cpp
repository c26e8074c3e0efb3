/*
 * Shows one animation row through an ss::Player child and swaps pictures of its parts. A load
 * looks up the row, registers its file under a key, swaps textures in that data and then binds the
 * player to it. The player is created by the first successful load, so setEndCallback and
 * setAnimation must come after one; before that they report an assertion.
 */
#include "Csb/Common/PartsSSPlayer.h"

#include <vector>

#include "Common/GameAssert.h"
#include "Common/Utility.h"
#include "Database/MDataManager/MDataTableSSPlayerManager.h"
#include "Library/SSPlayer/ResourceManager.h"
#include "engine/ui/TextureCache.h"

PartsSSPlayer* PartsSSPlayer::create() {
    auto* p = new PartsSSPlayer();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

PartsSSPlayer::~PartsSSPlayer() {
    // The player may be retained elsewhere; its callback must not reach a freed wrapper.
    if (player && endCallback) player->setPlayEndCallback(nullptr);
}

bool PartsSSPlayer::setSSPlayerId(int ssplayerId, int changePartsId) {
    const MData::Ssplayer* row = MDataTableSSPlayerManager::getInstance()->getSSPlayer(ssplayerId);
    if (!row) return false;
    std::vector<MData::SsplayerChangeParts> changes;
    // A set id of 0 or less means no swaps: the list stays empty and the loop below does nothing.
    if (changePartsId > 0) {
        MDataTableSSPlayerManager::getInstance()->selectSSPlayerChangePartsList(changePartsId, changes);
    }
    // The set id in the key gives every file-and-set pair pictures of its own.
    const std::string key = row->file_name + std::to_string(changePartsId);
    // With file_name "hero" and set 12 the key is "hero12" and the file "hero.ssbp". Failing here
    // leaves the earlier key, player and size in place.
    if (!ss::ResourceManager::getInstance()->addDataWithKey(key, row->file_name + ".ssbp")) {
        GAME_ASSERT_REPORT();
        return false;
    }
    // changeParts writes to the data under dataKey, so the key must be switched before the swaps
    // run. A swap that fails does not stop the load.
    dataKey = key;
    for (const MData::SsplayerChangeParts& change : changes)
        changeParts(change.part_image, change.replace_image);
    if (!player) {
        player = ss::Player::create();
        addChild(player.get());
    }
    player->setData(dataKey);
    figureWidth = static_cast<float>(row->width);
    figureHeight = static_cast<float>(row->height);
    // Runs last, so an override already finds the player, the key and the new size.
    onFinishedPrepare();
    return true;
}

bool PartsSSPlayer::changeParts(const std::string& partImage, const std::string& replaceImage) {
    if (partImage.empty() || replaceImage.empty()) return false;
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(replaceImage);
    const std::string partName = Utility::extractPathWithoutExt(partImage);
    if (!texture || !ss::ResourceManager::getInstance()->changeTexture(dataKey, partName, texture)) {
        GAME_ASSERT_REPORT();
        return false;
    }
    return true;
}

void PartsSSPlayer::setEndCallback(EndCallback callback) {
    endCallback = std::move(callback);
    if (!player) {
        GAME_ASSERT_REPORT();
        return;
    }
    // The hook reads endCallback when a play ends, so passing null here later silences it without
    // touching the player.
    player->setPlayEndCallback([this](ss::Player*) {
        if (!endCallback) return;
        // A copy: the callback may replace itself or free this node.
        EndCallback callback = endCallback;
        callback(this);
    });
}

void PartsSSPlayer::setAnimation(bool paused) {
    if (!player) {
        GAME_ASSERT_REPORT();
        return;
    }
    if (paused) {
        player->animePause();
    } else {
        player->animeResume();
    }
}

float PartsSSPlayer::getWidth() const {
    return figureWidth * (player ? player->getScaleX() : 1.0f);
}

float PartsSSPlayer::getHeight() const {
    return figureHeight * (player ? player->getScaleY() : 1.0f);
}

void PartsSSPlayer::cleanup() {
    endCallback = nullptr;
    engine::Node::cleanup();
}
