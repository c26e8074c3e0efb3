/*
 * Keeps a text's lines and content size in step with its string, font and dimensions. Each setter
 * here stores its value and calls layout at once, which wraps the text through FontMetrics and
 * sets the content size from the result. The create functions lay out an empty label first and
 * again once their values are in.
 */
#include "engine/ui/Label.h"

#include <algorithm>

#include "engine/ui/FontMetrics.h"

namespace engine {

namespace {
Label* finish(Label* label) {
    if (!label->init()) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}
}  // namespace

Label* Label::create() {
    return finish(new Label());
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float size) {
    Label* l = create();
    if (!l) return nullptr;
    // Written directly, so that setString does one layout with the font and size already in place.
    l->font_ = font;
    l->size_ = size;
    l->setString(text);
    return l;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float size) {
    return createWithSystemFont(text, fontFile, size);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment alignment,
                               float maxLineWidth) {
    Label* l = create();
    if (!l) return nullptr;
    l->alignment_ = alignment;
    l->width_ = maxLineWidth;
    l->setBMFontFilePath(fntFile);
    l->setString(text);
    return l;
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    layout();
    return true;
}

void Label::setString(const std::string& text) {
    text_ = text;
    layout();
}

void Label::setFontName(const std::string& font) {
    font_ = font;
    layout();
}

void Label::setFontSize(float size) {
    // Once a bitmap font is set, the size stays at kBitmapFontSize.
    if (bitmapFont_) return;  // a bitmap font is drawn at its own size
    size_ = size;
    layout();
}

void Label::setBMFontFilePath(const std::string& fntFile) {
    bitmapFont_ = true;
    font_ = fntFile;
    size_ = FontMetrics::kBitmapFontSize;
    layout();
}

void Label::setDimensions(float width, float height) {
    // Negative values become 0, which layout takes as "not set".
    width_ = std::max(0.0f, width);
    height_ = std::max(0.0f, height);
    layout();
}

float Label::getLineHeight() const {
    return FontMetrics::getInstance()->lineHeight(font_, size_);
}

void Label::layout() {
    const FontMetrics* fm = FontMetrics::getInstance();
    // wrap would return one empty line here; an empty label has none, and no height unless one is
    // fixed.
    if (text_.empty())
        lines_.clear();
    else
        fm->wrap(font_, size_, text_, width_, lines_);
    float widest = 0.0f;
    for (const std::string& line : lines_) widest = std::max(widest, fm->lineWidth(font_, size_, line));
    const float w = width_ > 0.0f ? width_ : widest;
    const float h = height_ > 0.0f ? height_ : lines_.size() * getLineHeight();
    setContentSize(Size(w, h));
}

}  // namespace engine
