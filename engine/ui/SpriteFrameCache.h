#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/base/RefPtr.h"

namespace engine {

class SpriteFrame;

// Named frames of picture atlases. An atlas file (".plist" by name, JSON inside) is
// {"image": "<picture file>", "frames": {"<frame name>": [x, y, w, h], ...}} with rectangles in
// pixels from the picture's top-left corner.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // False (and nothing added) when the atlas or its picture cannot be read, or a rectangle
    // lies outside the picture. Loading the same atlas twice is harmless.
    bool addSpriteFramesWithFile(const std::string& atlasFile);
    bool isSpriteFramesWithFileLoaded(const std::string& atlasFile) const;
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    bool load(const std::string& atlasFile);
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::set<std::string> loadedFiles_;
};

}  // namespace engine
