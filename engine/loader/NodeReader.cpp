/*
 * Builds a node for a layout entry and copies the entry's fields onto it.
 * createNodeWithFlatBuffers picks the class by type name, then setPropsWithFlatBuffers runs
 * applyType for the widget's own fields and applyNodeProps for the shared ones. The final size
 * depends on that order, since loading a picture may resize the widget. Type-specific fields are
 * applied after a dynamic_cast, so a node of another class skips them and still gets the shared
 * ones. A picture that fails to load is logged and the node is kept.
 */
#include "engine/loader/NodeReader.h"

#include "engine/base/Log.h"
#include "engine/base/Node.h"
#include "engine/loader/LayoutEntry.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"

namespace engine {

namespace {

// Expects channels in 0..255, as the casts narrow to a byte without clamping.
Color3B rgb(const LayoutEntry::Rgb& c) {
    return Color3B(static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b));
}

void missing(const LayoutEntry& e, const std::string& picture) {
    Log::error("layout: \"%s\" (%s) names the missing picture \"%s\"", e.name.c_str(), e.type.c_str(),
               picture.c_str());
}

// For a bitmap font, font is a file path and fontSize is ignored; other labels take a font name
// and a size above zero.
void applyLabel(Label* label, const LayoutEntry& e) {
    if (e.type == "BitmapFontLabel") {
        if (!e.font.empty()) label->setBMFontFilePath(e.font);
    } else {
        if (!e.font.empty()) label->setFontName(e.font);
        if (e.fontSize > 0.0f) label->setFontSize(e.fontSize);
    }
    if (e.textColor) label->setTextColor(Color4B(rgb(*e.textColor), 255));
    // The number is cast as it stands, so hAlign must match the values of TextHAlignment.
    label->setAlignment(static_cast<TextHAlignment>(e.hAlign));
    if (e.size) label->setDimensions(e.size->x, e.size->y);
    label->setString(e.text);
}

void applyType(Node* node, const LayoutEntry& e) {
    const std::string& t = e.type;
    if (t == "Sprite") {
        if (auto* s = dynamic_cast<Sprite*>(node)) {
            // A frame takes precedence over an image and there is no fallback: with frame "a"
            // missing and image "b" given, "a" is logged and "b" is not tried.
            if (!e.frame.empty() && !s->setSpriteFrame(e.frame))
                missing(e, e.frame);
            else if (e.frame.empty() && !e.image.empty() && !s->setTexture(e.image))
                missing(e, e.image);
        }
    } else if (t == "ImageView") {
        if (auto* v = dynamic_cast<ImageView*>(node)) {
            // The tests on optional fields ask whether the entry states them, so a stated false is
            // still applied.
            if (e.scale9) v->setScale9Enabled(*e.scale9);
            if (!e.frame.empty() && !v->loadTexture(e.frame, ImageView::TextureResType::PLIST))
                missing(e, e.frame);
            else if (e.frame.empty() && !e.image.empty() && !v->loadTexture(e.image))
                missing(e, e.image);
            if (e.touchEnabled) v->setTouchEnabled(*e.touchEnabled);
        }
    } else if (t == "Button") {
        if (auto* b = dynamic_cast<Button*>(node)) {
            // The three states load independently, and each failure is logged on its own.
            if (!b->loadTextureNormal(e.normal)) missing(e, e.normal);
            if (!b->loadTexturePressed(e.pressed)) missing(e, e.pressed);
            if (!b->loadTextureDisabled(e.disabled)) missing(e, e.disabled);
            if (e.scale9) b->setScale9Enabled(*e.scale9);
            if (e.pressedZoom) b->setPressedActionEnabled(*e.pressedZoom);
            if (!e.font.empty()) b->setTitleFontName(e.font);
            if (e.fontSize > 0.0f) b->setTitleFontSize(e.fontSize);
            if (e.textColor) b->setTitleColor(rgb(*e.textColor));
            if (!e.text.empty()) b->setTitleText(e.text);
            if (e.enabled) b->setEnabled(*e.enabled);
            // Follows setEnabled so that a stated bright value is the last one applied.
            if (e.bright) b->setBright(*e.bright);
        }
    } else if (t == "Text" || t == "BitmapFontLabel") {
        if (auto* l = dynamic_cast<Label*>(node)) applyLabel(l, e);
    } else if (t == "LoadingBar") {
        if (auto* bar = dynamic_cast<LoadingBar*>(node)) {
            if (!e.image.empty() && !bar->loadTexture(e.image)) missing(e, e.image);
            // Any direction other than "right", empty included, gives LEFT.
            bar->setDirection(e.direction == "right" ? LoadingBar::Direction::RIGHT
                                                     : LoadingBar::Direction::LEFT);
            bar->setPercent(e.percent);
        }
    } else if (t == "Slider") {
        if (auto* s = dynamic_cast<Slider*>(node)) {
            if (!e.bar.empty() && !s->loadBarTexture(e.bar)) missing(e, e.bar);
            if (!e.progress.empty() && !s->loadProgressBarTexture(e.progress)) missing(e, e.progress);
            if (!e.ball.empty() && !s->loadSlidBallTextureNormal(e.ball)) missing(e, e.ball);
            // The cast drops the fraction, so 49.9 becomes 49; a LoadingBar gets the value uncut.
            s->setPercent(static_cast<int>(e.percent));
            if (e.enabled) s->setEnabled(*e.enabled);
        }
    } else if (t == "ScrollView" || t == "PageView") {
        if (auto* s = dynamic_cast<ScrollView*>(node)) {
            // A PageView takes only the bounce flag below; direction, inner size and clipping are
            // skipped for it.
            if (t == "ScrollView") {
                // An empty or unknown direction falls through to VERTICAL.
                if (e.direction == "horizontal")
                    s->setDirection(ScrollView::Direction::HORIZONTAL);
                else if (e.direction == "both")
                    s->setDirection(ScrollView::Direction::BOTH);
                else
                    s->setDirection(ScrollView::Direction::VERTICAL);
                if (e.innerSize) s->setInnerContainerSize(Size(e.innerSize->x, e.innerSize->y));
                if (e.clipping) s->setClippingEnabled(*e.clipping);
            }
            if (e.bounce) s->setBounceEnabled(*e.bounce);
        }
    } else if (t == "Panel") {
        if (auto* p = dynamic_cast<Panel*>(node)) {
            if (e.clipping) p->setClippingEnabled(*e.clipping);
            if (e.touchEnabled) p->setTouchEnabled(*e.touchEnabled);
            // The opacity counts only together with a colour; without one the panel's background
            // is left alone.
            if (e.backgroundColor) {
                p->setBackGroundColorEnabled(true);
                p->setBackGroundColor(rgb(*e.backgroundColor));
                p->setBackGroundColorOpacity(static_cast<uint8_t>(e.backgroundOpacity));
            }
        }
    } else if (t == "TextField") {
        if (auto* box = dynamic_cast<EditBox*>(node)) {
            if (!e.font.empty()) box->setFontName(e.font);
            if (e.fontSize > 0.0f) box->setFontSize(e.fontSize);
            // Limit, placeholder and text are passed on even when the entry leaves them at their
            // defaults, unlike the font fields.
            box->setMaxLength(e.maxLength);
            box->setPlaceHolder(e.placeholder);
            box->setText(e.text);
        }
    }
}

}  // namespace

// One instance for the process, built at the first call and owned here, so callers must not delete
// it.
NodeReader* NodeReader::getInstance() {
    static NodeReader instance;
    return &instance;
}

Node* NodeReader::createNodeWithFlatBuffers(const LayoutEntry& entry) {
    const std::string& t = entry.type;
    Node* node = nullptr;
    // Names are matched exactly, case included; an unmatched type leaves node null, which is
    // returned without properties.
    if (t == "Node")
        node = Node::create();
    else if (t == "Sprite")
        node = Sprite::create();
    else if (t == "ImageView")
        node = ImageView::create();
    else if (t == "Button")
        node = Button::create();
    else if (t == "Text")
        node = Label::create();
    else if (t == "BitmapFontLabel")
        node = Label::create();
    else if (t == "LoadingBar")
        node = LoadingBar::create();
    else if (t == "Slider")
        node = Slider::create();
    else if (t == "ScrollView")
        node = ScrollView::create();
    else if (t == "PageView")
        node = PageView::create();
    else if (t == "Panel")
        node = Panel::create();
    else if (t == "TextField")
        node = EditBox::create(Size::zero());
    // A TextField is created at zero size and gets its real one here, from the entry's size.
    if (node) setPropsWithFlatBuffers(node, entry);
    return node;
}

void NodeReader::setPropsWithFlatBuffers(Node* node, const LayoutEntry& e) {
    if (!node) return;
    // Pictures size their widget first, so that an explicit size in the entry wins.
    applyType(node, e);
    applyNodeProps(node, e);
}

// An empty name and INVALID_TAG count as not stated; the other fields are tested for presence, so
// a visible field holding false still hides the node.
void NodeReader::applyNodeProps(Node* node, const LayoutEntry& e) {
    if (!node) return;
    if (!e.name.empty()) node->setName(e.name);
    if (e.tag != Node::INVALID_TAG) node->setTag(e.tag);
    if (e.anchor) node->setAnchorPoint(Vec2(e.anchor->x, e.anchor->y));
    // A label's size is its wrapping width, set with its text.
    const bool label = e.type == "Text" || e.type == "BitmapFontLabel";
    if (e.size && !label) node->setContentSize(Size(e.size->x, e.size->y));
    if (e.position) node->setPosition(e.position->x, e.position->y);
    if (e.scale) node->setScale(e.scale->x, e.scale->y);
    if (e.rotation) node->setRotation(*e.rotation);
    if (e.color) node->setColor(rgb(*e.color));
    if (e.opacity) node->setOpacity(static_cast<uint8_t>(*e.opacity));
    if (e.visible) node->setVisible(*e.visible);
    if (e.zOrder) node->setLocalZOrder(*e.zOrder);
    if (e.globalZOrder) node->setGlobalZOrder(*e.globalZOrder);
}

}  // namespace engine
