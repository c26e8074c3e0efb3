/*
 * Answers text measurements by taking the library's figures at its one reference size and scaling
 * them linearly, or hands the question to the headless backend when the library has no usable
 * face.
 */
#include "engine/backend/sdl/SdlFontBackend.h"

#include "engine/backend/sdl/SdlFontLibrary.h"

namespace engine {

float SdlFontBackend::advance(const std::string& font, float size, uint32_t codepoint) {
    if (!library_->isUsable()) return fallback_.advance(font, size, codepoint);
    const int face = library_->faceFor(library_->chainFor(font), codepoint);
    // A glyph 32 pixels wide at the reference size of 64 measures 12 at size 24.
    return library_->advance(face, codepoint) * size / SdlFontLibrary::kMeasureSize;
}

float SdlFontBackend::lineHeight(const std::string& font, float size) {
    if (!library_->isUsable()) return fallback_.lineHeight(font, size);
    return library_->lineSkip(library_->chainFor(font)) * size / SdlFontLibrary::kMeasureSize;
}

}  // namespace engine
