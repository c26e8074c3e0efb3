#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"

namespace engine {

class Texture2D;

// Pictures by file name, loaded once. A file that is missing or not a PNG is not cached and
// gives null, so a later fix of the asset is picked up.
class TextureCache {
public:
    static TextureCache* getInstance();

    Texture2D* addImage(const std::string& name);
    // Already loaded only; null otherwise.
    Texture2D* getTextureForKey(const std::string& name) const;
    void removeAllTextures();

private:
    TextureCache() = default;
    std::map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace engine
