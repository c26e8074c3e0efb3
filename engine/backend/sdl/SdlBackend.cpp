/*
 * Sets up an SDL renderer over a window or a memory surface, draws the director's scene with it
 * and passes window events on. open() starts by closing what was open and cleans up a failed
 * attempt with the same close(), so the two setup helpers can return at any point. A frame runs
 * through beginFrame, drawScene and present, which share inFrame_ and clearPending_.
 * renderToPixels makes the same trip by itself, with a capture requested.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/backend/sdl/SdlFontBackend.h"
#include "engine/backend/sdl/SdlFontLibrary.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlSceneDrawer.h"
#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/backend/sdl/SdlTextureCache.h"
#include "engine/backend/sdl/SdlView.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scene.h"
#include "engine/ui/FontMetrics.h"

namespace engine {

namespace {

// Share of the usable display height a window may take, leaving room for its decorations.
const float kDisplayShare = 0.92f;

// Each side takes the option when it is positive, otherwise the director's frame size rounded to
// whole pixels.
void frameSize(const SdlBackend::Options& options, int* w, int* h) {
    const Size frame = Director::getInstance()->getFrameSize();
    *w = options.width > 0 ? options.width : static_cast<int>(std::lround(frame.width));
    *h = options.height > 0 ? options.height : static_cast<int>(std::lround(frame.height));
    // Both sides are replaced together: a width of 800 with an unusable height is dropped too.
    if (*w <= 0 || *h <= 0) {
        *w = static_cast<int>(Director::DEFAULT_FRAME_WIDTH);
        *h = static_cast<int>(Director::DEFAULT_FRAME_HEIGHT);
    }
}

}  // namespace

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() {
    close();
}

bool SdlBackend::open(const Options& options, std::string* error) {
    close();
    mode_ = options.mode;
    // The game handles SIGINT and SIGTERM itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const bool ok = mode_ == Mode::WINDOW ? openWindow(options, error) : openOffscreen(options, error);
    if (!ok) {
        close();
        return false;
    }
    fonts_ = std::make_unique<SdlFontLibrary>();
    // Offscreen, the drawer writes the software renderer's surface itself.
    const bool own = mode_ == Mode::OFFSCREEN;
    // Order matters from here: the text cache is handed the font library, and the drawer both
    // caches, as plain pointers that must stay valid while they are used.
    textures_ = std::make_unique<SdlTextureCache>(renderer_, outputFormat(), own);
    texts_ = std::make_unique<SdlTextCache>(renderer_, fonts_.get(), own);
    drawer_ = std::make_unique<SdlSceneDrawer>(renderer_, textures_.get(), texts_.get(), own ? surface_ : nullptr);
    input_ = std::make_unique<SdlInput>();
    auto metrics = std::make_unique<SdlFontBackend>(fonts_.get());
    // Ownership moves to FontMetrics on the next line. metrics_ keeps only the address, for
    // close() to compare.
    metrics_ = metrics.get();
    FontMetrics::getInstance()->setBackend(std::move(metrics));
    // Registered last, when everything a frame needs exists.
    Director::getInstance()->setBackend(this);
    return true;
}

bool SdlBackend::openWindow(const Options& options, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // Set before the checks below, so that close() shuts the video subsystem down if one of them
    // fails.
    videoStarted_ = true;
    // Without a display SDL falls back to drawing nowhere; only a caller who asked for that gets it.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // A variable that is set but empty counts as not asked for.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
        *error = "cannot open a window: no display found";
        return false;
    }
    int fw = 0;
    int fh = 0;
    frameSize(options, &fw, &fh);
    // The window is only ever shrunk, by one factor for both sides. A 640 x 1000 frame on a usable
    // area of 1920 x 1000 gives min(1, 2.76, 0.92), so the window is 589 x 920. If the bounds
    // cannot be read, the scale stays 1.
    float scale = 1.0f;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        scale = std::min({1.0f, kDisplayShare * usable.w / fw, kDisplayShare * usable.h / fh});
    // Rounding could take a narrow side to 0, so each is held at 1 or more.
    const int w = std::max(1, static_cast<int>(std::lround(fw * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(fh * scale)));
    // Scaled pictures look smoother filtered.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // With high DPI allowed, the renderer may have more pixels than the window has units, which is
    // why currentView() asks for both sizes.
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // The software renderer is the second choice, tried before giving up.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        *error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    SDL_StartTextInput();
    return true;
}

bool SdlBackend::openOffscreen(const Options& options, std::string* error) {
    int w = 0;
    int h = 0;
    frameSize(options, &w, &h);
    // Nearest-pixel sampling in software: fast, and the same bytes everywhere.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // 32 bits per pixel, with no alpha channel.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface_) {
        *error = std::string("cannot make an offscreen surface: ") + SDL_GetError();
        return false;
    }
    // The renderer draws into surface_ without owning it, so close() has to release both.
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        *error = std::string("cannot make the software renderer: ") + SDL_GetError();
        return false;
    }
    return true;
}

void SdlBackend::close() {
    Director* director = Director::getInstance();
    // Another backend may have taken over either registration since open(), so each is removed
    // only if it is still this object's own.
    if (director->getBackend() == this) director->setBackend(nullptr);
    FontMetrics* metrics = FontMetrics::getInstance();
    // Comes before fonts_ is released, because the metrics were built on that library.
    if (metrics_ && metrics->getBackend() == metrics_) metrics->setBackend(nullptr);
    metrics_ = nullptr;
    // Textures belong to the renderer and fonts to SDL_ttf: release them first.
    input_.reset();
    // Users go before what they use: the drawer before both caches, the text cache before the
    // fonts.
    drawer_.reset();
    texts_.reset();
    textures_.reset();
    fonts_.reset();
    // A software renderer draws into surface_, and a window's renderer depends on window_, so it
    // goes before either.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
    // The callbacks and drawing_ are left alone and so carry over to the next open().
    capture_ = SdlPixels();
    captureRequested_ = false;
    inFrame_ = false;
    clearPending_ = false;
}

uint32_t SdlBackend::outputFormat() const {
    if (surface_) return surface_->format->format;
    const uint32_t format = window_ ? SDL_GetWindowPixelFormat(window_) : 0;
    return format != SDL_PIXELFORMAT_UNKNOWN ? format : static_cast<uint32_t>(SDL_PIXELFORMAT_RGB888);
}

// Output size is in pixels, window size in the units of mouse positions. On a high-DPI display an
// 800 x 600 window may have a 1600 x 1200 output. Offscreen the two are the same.
SdlView SdlBackend::currentView() const {
    int ow = 0;
    int oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    int ww = ow;
    int wh = oh;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    return SdlView::make(*Director::getInstance(), ow, oh, ww, wh);
}

void SdlBackend::pollEvents() {
    if (!window_) return;
    input_->deliverPending();
    // One view serves the whole batch, so a resize found in this queue counts from the next poll.
    const SdlView view = currentView();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // SDL follows the closing of the last window with SDL_QUIT, so one click can reach
        // onClose_ twice, and the callback must bear that.
        const bool closing = event.type == SDL_QUIT ||
                             (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
        if (closing) {
            if (onClose_) onClose_();
            continue;
        }
        if (event.type == SDL_WINDOWEVENT && onVisibility_) {
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) onVisibility_(false);
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) onVisibility_(true);
        }
        // Visibility changes get here as well; only close requests are kept back.
        input_->handle(event, view);
    }
}

bool SdlBackend::askYesNo(const std::string& title, const std::string& question, bool fallback) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    const SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION, window_, title.c_str(), question.c_str(),
                                    SDL_arraysize(buttons), buttons, nullptr};
    // SDL reports -1 when the dialog is closed without a button, and that counts as No.
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        Log::warn("sdl: cannot ask \"%s\": %s", question.c_str(), SDL_GetError());
        return fallback;
    }
    // The dialog took the button's release: the touch it began is over.
    if (input_) input_->cancelTouch();
    return chosen == 1;
}

void SdlBackend::tell(const std::string& title, const std::string& message) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), window_) != 0)
        Log::warn("sdl: cannot show \"%s\": %s", message.c_str(), SDL_GetError());
}

void SdlBackend::beginFrame() {
    // A requested capture gets its frame drawn even while drawing is switched off.
    inFrame_ = renderer_ && (drawing_ || captureRequested_);
    // The clear waits for the tree: a picture covering the whole output makes it needless.
    clearPending_ = inFrame_;
}

void SdlBackend::drawScene(Scene* scene) {
    if (!inFrame_) return;
    drawTree(scene);
}

// Only the first tree of a frame is drawn with the clear flag set. A further one in the same frame
// goes on top of it.
void SdlBackend::drawTree(Node* root) {
    drawer_->draw(root, currentView(), clearPending_);
    clearPending_ = false;
}

void SdlBackend::present() {
    if (!inFrame_) return;
    if (clearPending_) drawTree(nullptr);  // nothing drawn: the frame is black, not the last one
    inFrame_ = false;
    texts_->endFrame();
    // Read before presenting: afterwards the back buffer's content is undefined.
    if (captureRequested_) {
        // A failed read stores an empty picture and still uses up the request, so hasCapture() is
        // then false.
        capture_ = readPixels();
        captureRequested_ = false;
    }
    SDL_RenderPresent(renderer_);
}

SdlPixels SdlBackend::readPixels() const {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return SdlPixels();
    // The cast makes the product a size_t, so a large output does not overflow int.
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
    // The pitch is w * 4 bytes because the rows in the vector are packed without padding.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4) != 0) {
        Log::error("sdl: cannot read the frame back: %s", SDL_GetError());
        return SdlPixels();
    }
    for (uint32_t& p : argb) p |= 0xFF000000u;  // the frame is opaque
    return SdlPixels(w, h, std::move(argb));
}

// Works with drawing disabled, since the request makes beginFrame() accept the frame and present()
// fill capture_. The picture replaces any earlier capture and, in window mode, is also shown. The
// result is empty if nothing is open or the read fails.
SdlPixels SdlBackend::renderToPixels(Node* root) {
    if (!renderer_) return SdlPixels();
    captureRequested_ = true;
    beginFrame();
    drawTree(root);
    present();
    return capture_;
}

// This and the two cache counts answer 0 while the backend is closed, when the objects behind them
// do not exist.
size_t SdlBackend::getLastDrawCount() const {
    return drawer_ ? drawer_->getLastDrawCount() : 0;
}

size_t SdlBackend::getCachedTextCount() const {
    return texts_ ? texts_->size() : 0;
}

size_t SdlBackend::getCachedTextureCount() const {
    return textures_ ? textures_->size() : 0;
}

}  // namespace engine
