#include "engine/platform/CurlPreload.h"

#include "engine/platform/CurlLibrary.h"

namespace engine {

// A failed load is logged by CurlLibrary and reported again to the first request.
CurlPreload::CurlPreload() : loader_([] { CurlLibrary::get(); }) {}

CurlPreload::~CurlPreload() {
    loader_.join();
}

}  // namespace engine
