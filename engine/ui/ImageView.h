#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Sprite;

// A picture as a widget (not touchable unless enabled), from a file or an atlas frame.
class ImageView : public Widget {
public:
    enum class TextureResType { LOCAL, PLIST };

    static ImageView* create();
    // Null when the picture cannot be loaded.
    static ImageView* create(const std::string& image, TextureResType type = TextureResType::LOCAL);
    bool init() override;

    // False and nothing changes when the picture or frame is missing.
    bool loadTexture(const std::string& image, TextureResType type = TextureResType::LOCAL);
    void setScale9Enabled(bool enabled) { scale9_ = enabled; }
    bool isScale9Enabled() const { return scale9_; }
    void setContentSize(const Size& size) override;
    Sprite* getRenderer() const { return renderer_; }

protected:
    ImageView() = default;

private:
    void fit();
    Sprite* renderer_ = nullptr;
    bool scale9_ = false;
    bool customSize_ = false;
};

}  // namespace engine
