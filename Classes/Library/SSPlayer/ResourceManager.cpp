/*
 * Turns an animation file and a picture directory into a DataSet filed under a key, and answers
 * lookups on those sets. addDataWithKey() resolves the file's full path, gets the parsed data from
 * loadFile(), finds a texture for each part and only then stores the set. sets_ owns its entries,
 * while parsed_ only watches the parsed data, which lives as long as a set or another holder keeps
 * it.
 */
#include "Library/SSPlayer/ResourceManager.h"

#include <vector>

#include "Library/SSPlayer/AnimationData.h"
#include "Library/SSPlayer/AnimationParser.h"
#include "Library/SSPlayer/DataSet.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/TextureCache.h"

namespace ss {

namespace {

// Keeps the trailing slash, so a file name can be appended directly: "gacha/capsule.ssbp" gives
// "gacha/". A path without a slash gives an empty string, which makes loadPicture() skip the look
// beside the data.
std::string directoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Beside the data first (where the animation tool puts its pictures), then the search paths.
engine::Texture2D* loadPicture(const std::string& imageDir, const std::string& picture) {
    auto* files = engine::FileUtils::getInstance();
    std::string path;
    if (!imageDir.empty()) {
        const std::string beside = files->fullPathForFilename(imageDir + picture);
        if (!beside.empty()) path = beside;
    }
    if (path.empty()) path = files->fullPathForFilename(picture);
    if (path.empty()) return nullptr;
    return engine::TextureCache::getInstance()->addImage(path);
}

}  // namespace

ResourceManager* ResourceManager::getInstance() {
    static ResourceManager instance;
    return &instance;
}

std::shared_ptr<const AnimationData> ResourceManager::loadFile(const std::string& path) {
    auto cached = parsed_.find(path);
    if (cached != parsed_.end()) {
        // The entry outlives the data it watches. Once the last holder is gone lock() gives null,
        // and the file is read again below.
        if (auto data = cached->second.lock()) return data;
    }
    std::string text;
    if (!engine::FileUtils::getInstance()->getContents(path, &text)) {
        engine::Log::error("ss::ResourceManager: cannot read \"%s\"", path.c_str());
        return nullptr;
    }
    // Parsed into a local object that is cached only after success, so a malformed file leaves no
    // entry in parsed_.
    auto data = std::make_shared<AnimationData>();
    std::string error;
    if (!AnimationParser::parse(text, data.get(), &error)) {
        engine::Log::error("ss::ResourceManager: \"%s\" is not animation data: %s", path.c_str(),
                           error.c_str());
        return nullptr;
    }
    parsed_[path] = data;
    return data;
}

bool ResourceManager::addDataWithKey(const std::string& key, const std::string& ssbpFile,
                                     const std::string& imageDir) {
    // Resolved first because the full path is both the key of parsed_ and what decides whether a
    // taken key names the same file.
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(ssbpFile);
    if (path.empty()) {
        engine::Log::error("ss::ResourceManager: animation data \"%s\" not found", ssbpFile.c_str());
        return false;
    }
    auto existing = sets_.find(key);
    if (existing != sets_.end()) {
        // Returns before `imageDir` is looked at: registering the same file again with another
        // directory does not reload its pictures.
        if (existing->second->getPath() == path) return true;
        engine::Log::error("ss::ResourceManager: key \"%s\" already holds \"%s\"", key.c_str(),
                           existing->second->getPath().c_str());
        return false;
    }
    std::shared_ptr<const AnimationData> data = loadFile(path);
    if (!data) return false;

    // The slash is added because loadPicture() joins directory and name as they are: "img" becomes
    // "img/", and "a.png" is then looked up as "img/a.png".
    std::string dir = imageDir.empty() ? directoryOf(path) : imageDir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    std::vector<engine::RefPtr<engine::Texture2D>> textures;
    textures.reserve(data->parts.size());
    for (const AnimationData::Part& part : data->parts) {
        engine::Texture2D* texture = loadPicture(dir, part.picture);
        if (!texture) {
            engine::Log::error("ss::ResourceManager: picture \"%s\" of \"%s\" not found",
                               part.picture.c_str(), ssbpFile.c_str());
        }
        // A null texture is stored too, so that entry i of the vector belongs to part i. Skipping
        // it would shift the pictures of the parts after it.
        textures.emplace_back(texture);
    }
    sets_[key] = std::make_shared<DataSet>(std::move(data), path, std::move(textures));
    return true;
}

bool ResourceManager::isDataKeyExists(const std::string& key) const {
    return sets_.count(key) != 0;
}

void ResourceManager::removeData(const std::string& key) {
    sets_.erase(key);
}

// Clearing parsed_ as well means that the next registration reads its file again, even if someone
// still holds the old data.
void ResourceManager::removeAllData() {
    sets_.clear();
    parsed_.clear();
}

// The change is made in the DataSet itself, so whoever got that set from findData() holds the
// changed one.
bool ResourceManager::changeTexture(const std::string& key, const std::string& partName,
                                    engine::Texture2D* texture) {
    auto it = sets_.find(key);
    return it != sets_.end() && it->second->changeTexture(partName, texture);
}

int ResourceManager::getMaxFrame(const std::string& key, const std::string& motion) const {
    auto it = sets_.find(key);
    if (it == sets_.end()) return 0;
    const AnimationData::Motion* m = it->second->getData().findMotion(motion);
    return m ? m->frameCount : 0;
}

std::shared_ptr<DataSet> ResourceManager::findData(const std::string& key) const {
    auto it = sets_.find(key);
    return it == sets_.end() ? nullptr : it->second;
}

}  // namespace ss
