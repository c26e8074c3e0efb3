/*
 * Loads each picture once by name and hands out the same texture afterwards. addImage() resolves
 * the name to a path, reads the leading bytes for the PNG size and stores the texture; the map's
 * reference keeps it alive past the autorelease in Texture2D::create().
 */
#include "engine/ui/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/PngHeader.h"
#include "engine/ui/Texture2D.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second.get();
    auto* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(name);
    std::string bytes;
    // Drawing reads the picture itself from the path; the size is all the cache needs.
    if (path.empty() || !files->getLeadingBytes(path, PngHeader::kSizeBytes, &bytes)) {
        Log::error("TextureCache: picture \"%s\" not found", name.c_str());
        return nullptr;
    }
    int width = 0;
    int height = 0;
    if (!PngHeader::readSize(bytes, &width, &height)) {
        Log::error("TextureCache: \"%s\" is not a PNG picture", name.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::create(name, path, width, height);
    // Reached only after every check has passed, so a failed name leaves no entry and is looked up
    // again next time.
    textures_[name] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

// Drops the cache's own references; a texture retained elsewhere lives on, but addImage() then
// makes a second one.
void TextureCache::removeAllTextures() {
    textures_.clear();
}

}  // namespace engine
