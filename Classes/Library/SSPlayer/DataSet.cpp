/*
 * Joins animation data shared between keys with this key's own part textures, and counts the
 * changes made to them.
 */
#include "Library/SSPlayer/DataSet.h"

#include "Library/SSPlayer/AnimationData.h"

namespace ss {

DataSet::DataSet(std::shared_ptr<const AnimationData> data, std::string path,
                 std::vector<engine::RefPtr<engine::Texture2D>> textures)
    : data_(std::move(data)), path_(std::move(path)), textures_(std::move(textures)) {
    // Fits the list to the parts: missing entries become null, and changeTexture() can index it
    // with the result of findPart().
    textures_.resize(data_->parts.size());
}

engine::Texture2D* DataSet::getPartTexture(size_t part) const {
    return part < textures_.size() ? textures_[part].get() : nullptr;
}

bool DataSet::changeTexture(const std::string& partName, engine::Texture2D* texture) {
    const int part = data_->findPart(partName);
    if (part < 0 || !texture) return false;
    if (textures_[part].get() != texture) {
        textures_[part] = texture;
        ++revision_;
    }
    return true;
}

}  // namespace ss
