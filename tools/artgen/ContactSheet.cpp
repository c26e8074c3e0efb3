/*
 * Shrinks pictures into equal square cells and lays the cells out as a grid. add does the scaling
 * at once and keeps just the finished thumbnail, so the source canvas may go away afterwards.
 * build copies the thumbnails in the order they were added and can be called again after more
 * additions.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>

namespace artgen {

void ContactSheet::add(const Canvas& src) {
    // Leaves a margin of at least 2 pixels on the longer side and does not enlarge small pictures.
    // With a cell of 64, a 600x150 picture gets scale 60 / 600 = 0.1 and becomes 60x15, placed at
    // (2, 24).
    const float scale = std::min(1.0f, static_cast<float>(cell_ - 4) / std::max(src.width(), src.height()));
    const int w = std::max(1, static_cast<int>(src.width() * scale)),
              h = std::max(1, static_cast<int>(src.height() * scale));
    Canvas thumb(cell_, cell_);
    for (int y = 0; y < cell_; ++y) {
        for (int x = 0; x < cell_; ++x) {
            const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
            thumb.blend(x, y, dark ? Color{0.78f, 0.78f, 0.8f, 1} : Color{0.92f, 0.92f, 0.94f, 1}, 1);
        }
    }
    const int ox = (cell_ - w) / 2, oy = (cell_ - h) / 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Box filter over the source pixels this thumbnail pixel covers.
            const int sx0 = static_cast<int>(x / scale), sy0 = static_cast<int>(y / scale);
            // At least one source pixel is covered, so `n` below is not zero.
            const int sx1 = std::min(src.width(), std::max(sx0 + 1, static_cast<int>((x + 1) / scale)));
            const int sy1 = std::min(src.height(), std::max(sy0 + 1, static_cast<int>((y + 1) / scale)));
            float acc[4] = {0, 0, 0, 0};
            for (int sy = sy0; sy < sy1; ++sy) {
                for (int sx = sx0; sx < sx1; ++sx) {
                    const float* p = src.pixel(sx, sy);
                    for (int k = 0; k < 4; ++k) acc[k] += p[k];
                }
            }
            const float n = static_cast<float>((sx1 - sx0) * (sy1 - sy0));
            const float a = acc[3] / n;
            if (a > 0)
                thumb.blend(ox + x, oy + y, Color{acc[0] / n / a, acc[1] / n / a, acc[2] / n / a, a}, 1);
        }
    }
    thumbs_.push_back(std::move(thumb));
}

Canvas ContactSheet::build() const {
    const int count = static_cast<int>(thumbs_.size());
    // Fewer pictures than columns narrow the sheet, and an empty set still gives one blank cell.
    // Rows round up: 7 pictures in 3 columns take 3 rows.
    const int cols = std::max(1, std::min(columns_, count));
    const int rows = std::max(1, (count + cols - 1) / cols);
    Canvas sheet(cols * cell_, rows * cell_);
    sheet.fillAll(Color{0.2f, 0.2f, 0.24f, 1});
    for (int i = 0; i < count; ++i) sheet.paste(thumbs_[i], (i % cols) * cell_ + 0, (i / cols) * cell_);
    return sheet;
}

}  // namespace artgen
