#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {
class Texture2D;
}

namespace ss {

struct AnimationData;
class DataSet;

// The registry of animation data, by key. Several keys may name one file: the file is read once,
// but each key has pictures of its own, so swapping a part's picture under one key never shows
// under another.
class ResourceManager {
public:
    static ResourceManager* getInstance();

    // Registers the animation file (found through the search paths) under `key`. Part pictures
    // are looked up in `imageDir`, by default the file's own directory, then through the search
    // paths; a missing picture is logged and its part drawn empty. A key already registered for
    // the same file is kept as it is (its swapped pictures too). False, logged, when the file is
    // missing or malformed, or the key is taken by another file.
    bool addDataWithKey(const std::string& key, const std::string& ssbpFile,
                        const std::string& imageDir = "");
    bool isDataKeyExists(const std::string& key) const;
    // Players already showing the data keep it until they are given other data.
    void removeData(const std::string& key);
    void removeAllData();

    // Makes the part named `partName` of the key's data draw `texture`; false when the key, the
    // part or the texture is missing.
    bool changeTexture(const std::string& key, const std::string& partName, engine::Texture2D* texture);
    // Frame count of a motion of the key's data; 0 when either is unknown.
    int getMaxFrame(const std::string& key, const std::string& motion) const;

    // Null when the key is not registered.
    std::shared_ptr<DataSet> findData(const std::string& key) const;

private:
    ResourceManager() = default;
    std::shared_ptr<const AnimationData> loadFile(const std::string& path);

    std::map<std::string, std::shared_ptr<DataSet>> sets_;
    // Parsed files by full path, shared by their keys while any of them lives.
    std::map<std::string, std::weak_ptr<const AnimationData>> parsed_;
};

}  // namespace ss
