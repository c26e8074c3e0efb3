#pragma once

#include <random>
#include <string>

namespace engine {
class Sprite;
}

// Stateless helpers shared by the whole game.
class Utility {
public:
    enum kResType { kResTypeFile = 0, kResTypePlist = 1 };

    // Every byte XORed with the low 8 bits of key; applying it twice gives the input back.
    static std::string xorValue(const std::string& text, int key);

    // A fresh MT19937 seeded with one arc4random value; nothing is shared between calls.
    static std::mt19937 getRandomEngine();
    // The first output of a fresh engine as a non-negative int.
    static int random();

    // Replaces every occurrence of from; inserted text is never searched again. from must not be empty.
    static void replaceString(std::string& text, const std::string& from, const std::string& to);
    static std::string extractPathWithoutExt(const std::string& path);

    // Shows a picture file (kind 0) or a cached atlas frame (kind 1); on failure the sprite is left as it was.
    static void setImage(engine::Sprite* sprite, const std::string& name, kResType kind);
};
