/*
 * Shows a picture by stretching an internal sprite over the widget: loadTexture gives the sprite
 * its picture and, until setContentSize has been called, the widget its size, and fit then centres
 * and scales the sprite.
 */
#include "engine/ui/ImageView.h"

#include "engine/ui/Sprite.h"

namespace engine {

ImageView* ImageView::create() {
    auto* v = new ImageView();
    if (!v->init()) {
        v->release();
        return nullptr;
    }
    v->autorelease();
    return v;
}

ImageView* ImageView::create(const std::string& image, TextureResType type) {
    ImageView* v = create();
    return v && v->loadTexture(image, type) ? v : nullptr;
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    renderer_ = Sprite::create();
    addChild(renderer_, -1, kInternalTag);
    return true;
}

bool ImageView::loadTexture(const std::string& image, TextureResType type) {
    const bool ok =
        type == TextureResType::PLIST ? renderer_->setSpriteFrame(image) : renderer_->setTexture(image);
    if (!ok) return false;
    // The override would set customSize_, and later pictures could no longer set the size.
    if (!customSize_) Node::setContentSize(renderer_->getContentSize());
    fit();
    return true;
}

void ImageView::setContentSize(const Size& size) {
    customSize_ = true;
    Node::setContentSize(size);
    fit();
}

void ImageView::fit() {
    const Size& size = getContentSize();
    const Size picture = renderer_->getContentSize();
    renderer_->setPosition(size.width * 0.5f, size.height * 0.5f);
    // A 100x50 picture in a 200x200 widget is scaled by 2 and 4; an empty side keeps 1 to avoid
    // dividing by zero.
    renderer_->setScale(picture.width > 0 ? size.width / picture.width : 1.0f,
                        picture.height > 0 ? size.height / picture.height : 1.0f);
}

}  // namespace engine
