#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/Texture2D.h"

namespace ss {

struct AnimationData;

// What one data key shows: a parsed animation (shared with the other keys of the same file) and
// the pictures its parts draw, which belong to this key alone.
class DataSet {
public:
    DataSet(std::shared_ptr<const AnimationData> data, std::string path,
            std::vector<engine::RefPtr<engine::Texture2D>> textures);

    const AnimationData& getData() const { return *data_; }
    // The file the data was read from.
    const std::string& getPath() const { return path_; }
    // Null when the part's picture could not be loaded.
    engine::Texture2D* getPartTexture(size_t part) const;
    // False when no part has that name, or there is no texture.
    bool changeTexture(const std::string& partName, engine::Texture2D* texture);
    // Grows with every picture change, so players showing this set know to refresh.
    unsigned getRevision() const { return revision_; }

private:
    std::shared_ptr<const AnimationData> data_;
    std::string path_;
    std::vector<engine::RefPtr<engine::Texture2D>> textures_;
    unsigned revision_ = 0;
};

}  // namespace ss
