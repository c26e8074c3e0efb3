#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"

namespace engine {

// A loaded picture. Headless it is only the file's path and pixel size; the drawing backend
// loads the pixels from the path when it first draws the texture.
class Texture2D : public Ref {
public:
    // name: the picture's file name as asked for; path: where it was found.
    static Texture2D* create(const std::string& name, const std::string& path, int width, int height);

    const std::string& getName() const { return name_; }
    const std::string& getPath() const { return path_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }

private:
    Texture2D(const std::string& name, const std::string& path, int width, int height)
        : name_(name), path_(path), width_(width), height_(height) {}
    std::string name_;
    std::string path_;
    int width_;
    int height_;
};

}  // namespace engine
