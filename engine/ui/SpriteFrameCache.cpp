/*
 * Reads JSON atlases into one shared map from frame name to frame. The public loader skips atlases
 * already read and turns exceptions into a logged failure, while load validates a whole atlas
 * before storing anything. Names are shared across atlases, so a later atlas replaces an earlier
 * frame of the same name.
 */
#include "engine/ui/SpriteFrameCache.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/TextureCache.h"

namespace engine {

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return &instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& atlasFile) {
    if (loadedFiles_.count(atlasFile)) return true;
    try {
        return load(atlasFile);
    } catch (const std::exception& e) {
        Log::error("SpriteFrameCache: atlas \"%s\": %s", atlasFile.c_str(), e.what());
        return false;
    }
}

bool SpriteFrameCache::load(const std::string& atlasFile) {
    std::string text;
    if (!FileUtils::getInstance()->getContents(atlasFile, &text)) {
        Log::error("SpriteFrameCache: atlas \"%s\" not found", atlasFile.c_str());
        return false;
    }
    // The last argument turns off parse exceptions; bad text yields a discarded value, tested
    // next.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("image") || !doc["image"].is_string() ||
        !doc.contains("frames") || !doc["frames"].is_object()) {
        Log::error("SpriteFrameCache: atlas \"%s\" is malformed", atlasFile.c_str());
        return false;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(doc["image"].get<std::string>());
    if (!texture) return false;
    // Frames wait here until all have passed, so a bad last rectangle leaves frames_ untouched.
    std::vector<std::pair<std::string, Rect>> parsed;
    for (auto it = doc["frames"].begin(); it != doc["frames"].end(); ++it) {
        const auto& r = it.value();
        bool ok = r.is_array() && r.size() == 4;
        // The size test comes first so that r[i] exists, and the loop stops at the first bad
        // number.
        for (size_t i = 0; ok && i < 4; ++i) ok = r[i].is_number() && r[i].get<float>() >= 0.0f;
        if (ok) {
            const Rect rect(r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>());
            // Touching the far edge is allowed: in a picture 256 wide, x 200 with width 56 passes
            // and width 57 fails.
            ok = rect.getMaxX() <= texture->getPixelsWide() && rect.getMaxY() <= texture->getPixelsHigh();
            if (ok) parsed.emplace_back(it.key(), rect);
        }
        if (!ok) {
            Log::error("SpriteFrameCache: frame \"%s\" of \"%s\" has a bad rectangle", it.key().c_str(),
                       atlasFile.c_str());
            return false;
        }
    }
    for (const auto& [name, rect] : parsed) frames_[name] = SpriteFrame::create(texture, rect);
    // Marked only after success, so a failed atlas can be tried again.
    loadedFiles_.insert(atlasFile);
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& atlasFile) const {
    return loadedFiles_.count(atlasFile) != 0;
}

// The pointer is borrowed from the map; retain it to keep it past removal or replacement.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrames() {
    // Both are cleared together, or a later add would report success without restoring the frames.
    frames_.clear();
    loadedFiles_.clear();
}

}  // namespace engine
