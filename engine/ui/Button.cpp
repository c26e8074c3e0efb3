/*
 * Draws a button as one internal sprite with an optional title label above it. The press-state
 * callbacks all lead to show(), which picks the picture for the look, sets the zoom and calls
 * fitRenderer() to centre and stretch the sprite. The button takes its size from the normal
 * picture until setContentSize() is called, after which pictures are fitted to that size.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/TextureCache.h"

namespace engine {

Button* Button::create() {
    auto* b = new Button();
    if (!b->init()) {
        b->release();
        return nullptr;
    }
    b->autorelease();
    return b;
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    Button* b = create();
    // The button is already autoreleased, so returning null here leaks nothing. Failures of the
    // other two pictures are ignored, since the normal one stands in for them.
    if (!b || !b->loadTextureNormal(normal)) return nullptr;
    b->loadTexturePressed(pressed);
    b->loadTextureDisabled(disabled);
    return b;
}

bool Button::init() {
    if (!Widget::init()) return false;
    renderer_ = Sprite::create();
    addChild(renderer_, -1, kInternalTag);
    setTouchEnabled(true);
    return true;
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    // Separate variables make all three loads run; chaining the calls with && would skip the rest
    // after the first failure.
    const bool a = loadTextureNormal(normal);
    const bool b = loadTexturePressed(pressed);
    const bool c = loadTextureDisabled(disabled);
    return a && b && c;
}

namespace {
// The slot changes only after the image has loaded, which is how a failed load keeps the previous
// picture.
bool loadInto(std::string* slot, const std::string& file) {
    if (!file.empty() && !TextureCache::getInstance()->addImage(file)) return false;
    *slot = file;
    return true;
}
}  // namespace

bool Button::loadTextureNormal(const std::string& file) {
    if (!loadInto(&normal_, file)) return false;
    if (!customSize_) {
        Texture2D* t = TextureCache::getInstance()->getTextureForKey(file);
        // The call names Node's version because this class's override would set customSize_ and
        // stop later pictures from resizing the button.
        Node::setContentSize(t ? t->getContentSize() : Size::zero());
        fitRenderer();
    }
    updateLook();
    return true;
}

bool Button::loadTexturePressed(const std::string& file) {
    if (!loadInto(&pressed_, file)) return false;
    updateLook();
    return true;
}

bool Button::loadTextureDisabled(const std::string& file) {
    if (!loadInto(&disabled_, file)) return false;
    updateLook();
    return true;
}

void Button::setPressedActionEnabled(bool enabled) {
    pressedAction_ = enabled;
    updateLook();
}

void Button::setContentSize(const Size& size) {
    customSize_ = true;
    Node::setContentSize(size);
    fitRenderer();
}

Label* Button::getTitleLabel() {
    if (!title_) {
        title_ = Label::createWithSystemFont("", "", 24.0f);
        title_->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
        addChild(title_, 1, kInternalTag);
    }
    return title_;
}

void Button::setTitleText(const std::string& text) {
    getTitleLabel()->setString(text);
}

std::string Button::getTitleText() const {
    return title_ ? title_->getString() : std::string();
}

void Button::setTitleFontName(const std::string& font) {
    Label* l = getTitleLabel();
    // "a.fnt" selects a bitmap font, but a bare ".fnt" or "a.FNT" is taken as a font name. The
    // length test also keeps size() - 4 from wrapping around on short names.
    const bool fnt = font.size() > 4 && font.compare(font.size() - 4, 4, ".fnt") == 0;
    if (fnt)
        l->setBMFontFilePath(font);
    else
        l->setFontName(font);
}

void Button::setTitleFontSize(float size) {
    getTitleLabel()->setFontSize(size);
}

void Button::setTitleColor(const Color3B& color) {
    getTitleLabel()->setColor(color);
}

const std::string& Button::getCurrentPicture() const {
    return shown_;
}

void Button::onPressStateChangedToNormal() {
    show(Look::NORMAL);
}

void Button::onPressStateChangedToPressed() {
    show(Look::PRESSED);
}

void Button::onPressStateChangedToDisabled() {
    show(Look::DISABLED);
}

// A look without its own picture keeps the normal one. With the pressed action on and the default
// zoom scale of 0.1, the pressed look gets a zoom of 1.1.
void Button::show(Look look) {
    look_ = look;
    const std::string* file = &normal_;
    if (look == Look::PRESSED && !pressed_.empty()) file = &pressed_;
    if (look == Look::DISABLED && !disabled_.empty()) file = &disabled_;
    shown_ = *file;
    if (renderer_) {
        if (shown_.empty())
            renderer_->setTexture(static_cast<Texture2D*>(nullptr));
        else
            renderer_->setTexture(shown_);
    }
    zoom_ = look == Look::PRESSED && pressedAction_ ? 1.0f + zoomScale_ : 1.0f;
    // This must follow the texture and zoom changes, because it reads both the sprite's picture
    // size and zoom_.
    fitRenderer();
    if (title_) title_->setScale(zoom_);
}

void Button::fitRenderer() {
    // A size may be set before init() has created the sprite.
    if (!renderer_) return;
    const Size& size = getContentSize();
    renderer_->setPosition(size.width * 0.5f, size.height * 0.5f);
    const Size picture = renderer_->getTextureRect().size;
    // The picture is stretched to the button's size (nine-slice draws the edges unstretched).
    const float sx = picture.width > 0.0f ? size.width / picture.width : 1.0f;
    const float sy = picture.height > 0.0f ? size.height / picture.height : 1.0f;
    // A 100x50 picture on a 200x50 button gives sx 2 and sy 1, or 2.2 and 1.1 at a zoom of 1.1. An
    // empty picture dimension uses 1 to avoid dividing by zero.
    renderer_->setScale(sx * zoom_, sy * zoom_);
    if (title_) title_->setPosition(size.width * 0.5f, size.height * 0.5f);
}

}  // namespace engine
