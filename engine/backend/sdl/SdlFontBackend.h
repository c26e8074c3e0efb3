#pragma once

#include "engine/ui/FontMetrics.h"

namespace engine {

class SdlFontLibrary;

// Text measured with the faces the renderer draws with. Without usable faces it measures as
// the headless backend does, so layouts still work.
class SdlFontBackend : public FontMetrics::Backend {
public:
    // The library is not owned and must outlive this backend's installation.
    explicit SdlFontBackend(SdlFontLibrary* library) : library_(library) {}

    float advance(const std::string& font, float size, uint32_t codepoint) override;
    float lineHeight(const std::string& font, float size) override;

private:
    SdlFontLibrary* library_;
    HeadlessFontBackend fallback_;
};

}  // namespace engine
