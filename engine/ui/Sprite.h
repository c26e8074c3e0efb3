#pragma once

#include <string>

#include "engine/base/Node.h"
#include "engine/base/RefPtr.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A picture: a whole texture, a rectangle of one, or a named atlas frame. Content size is the
// rectangle's size; the anchor defaults to the centre.
class Sprite : public Node {
public:
    static Sprite* create();
    // Null when the picture cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture2D* texture);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows the whole picture; false and nothing changes when it cannot be loaded.
    bool setTexture(const std::string& file);
    // Keeps the current rectangle; call setTextureRect to show another part.
    void setTexture(Texture2D* texture);
    void setTextureRect(const Rect& rect);
    void setSpriteFrame(SpriteFrame* frame);
    // False and nothing changes when the frame cache has no frame of that name.
    bool setSpriteFrame(const std::string& frameName);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getTextureRect() const { return textureRect_; }
    // The picture file or frame name last shown ("" for none; a frame set by pointer shows its
    // picture's name).
    const std::string& getResourceName() const { return resourceName_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }

protected:
    Sprite() = default;

private:
    RefPtr<Texture2D> texture_;
    Rect textureRect_;
    std::string resourceName_;
    bool flippedX_ = false;
};

}  // namespace engine
