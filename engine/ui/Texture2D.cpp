/*
 * Makes autoreleased textures from a size already known; no file is read.
 */
#include "engine/ui/Texture2D.h"

namespace engine {

Texture2D* Texture2D::create(const std::string& name, const std::string& path, int width, int height) {
    auto* t = new Texture2D(name, path, width, height);
    t->autorelease();
    return t;
}

}  // namespace engine
