#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Label;
class Sprite;

// A widget with normal, pressed and disabled pictures and an optional title. Without a pressed
// picture the normal one shows; without a disabled one the normal one shows. Not bright or
// disabled: the disabled look. With the pressed action the picture and title zoom while pressed.
class Button : public Widget {
public:
    enum class Look { NORMAL, PRESSED, DISABLED };
    static constexpr float kDefaultZoomScale = 0.1f;

    static Button* create();
    // Null when the normal picture cannot be loaded.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    bool init() override;

    // Each returns false and keeps the previous picture when the file cannot be loaded; an empty
    // name clears that picture.
    bool loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    bool loadTextureNormal(const std::string& file);
    bool loadTexturePressed(const std::string& file);
    bool loadTextureDisabled(const std::string& file);

    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return pressedAction_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }
    void setScale9Enabled(bool enabled) { scale9_ = enabled; }
    bool isScale9Enabled() const { return scale9_; }
    // An explicit size wins over the picture's size from then on.
    void setContentSize(const Size& size) override;

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);
    // Created on first use.
    Label* getTitleLabel();
    Label* getTitleRenderer() { return getTitleLabel(); }

    Look getLook() const { return look_; }
    // The picture file the button shows now ("" when none).
    const std::string& getCurrentPicture() const;
    Sprite* getRenderer() const { return renderer_; }
    // The zoom currently applied to picture and title (1 when not pressed).
    float getRendererZoom() const { return zoom_; }

protected:
    Button() = default;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    void show(Look look);
    void fitRenderer();

    Sprite* renderer_ = nullptr;
    Label* title_ = nullptr;
    std::string normal_, pressed_, disabled_;
    std::string shown_;
    Look look_ = Look::NORMAL;
    bool pressedAction_ = false;
    bool scale9_ = false;
    bool customSize_ = false;
    float zoomScale_ = kDefaultZoomScale;
    float zoom_ = 1.0f;
};

}  // namespace engine
