#pragma once

#include <string>
#include <vector>

// Designs the animation of one m_ssplayer row from what its name says it is (a character, an
// enemy family, a skill effect, a system animation) and writes it in the JSON animation format.
class FigureBuilder {
public:
    // A picture that a change-parts set puts in place of one of the figure's parts.
    struct Variant {
        int set = 0;
        std::string partImage;
        std::string replaceImage;
    };

    struct Row {
        std::string fileName;
        int width = 0;
        int height = 0;
        bool secondAttack = false;  // characters only: has "attack_2/anime_1"
    };

    // The figure's part names, which the change-parts rows match.
    static std::vector<std::string> partNames(const Row& row);
    // The whole file; the variants whose part the figure has are listed for the art tool.
    static std::string build(const Row& row, const std::vector<Variant>& variants);
};
