#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/sdl/SdlPixels.h"
#include "engine/base/Backend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class Node;
class SdlFontLibrary;
class SdlInput;
class SdlSceneDrawer;
class SdlTextCache;
class SdlTextureCache;
class SdlView;

// Draws the running scene with SDL2: into a window scaled to fit the display, or into an
// offscreen surface with the software renderer (no display needed, the same pixels on every
// machine). Installs the SDL_ttf text metrics so that layout and drawing measure alike.
class SdlBackend : public Backend {
public:
    enum class Mode { WINDOW, OFFSCREEN };
    struct Options {
        Mode mode = Mode::WINDOW;
        std::string title = "Marblewisp";
        // Offscreen output size; 0 takes the director's frame size.
        int width = 0;
        int height = 0;
    };

    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Makes the window or surface and the renderer, installs the text metrics and becomes the
    // director's backend. False with a reason (no display, no renderer).
    bool open(const Options& options, std::string* error);
    bool isOpen() const { return renderer_ != nullptr; }
    Mode getMode() const { return mode_; }

    // Handles the window's pending events: input goes to the event dispatcher, a close request
    // to the close callback.
    void pollEvents();
    void setCloseCallback(std::function<void()> callback) { onClose_ = std::move(callback); }
    // Called with false when the window is minimised and true when it is shown again.
    void setVisibilityCallback(std::function<void(bool)> callback) { onVisibility_ = std::move(callback); }
    // A modal Yes/No question over the window; `fallback` when no dialog can be shown.
    bool askYesNo(const std::string& title, const std::string& question, bool fallback);
    // Shows a message with one button over the window; nothing where the system has no dialogs.
    void tell(const std::string& title, const std::string& message);

    // Off: frames run without drawing (fast-forward to a screenshot).
    void setDrawingEnabled(bool enabled) { drawing_ = enabled; }
    bool isDrawingEnabled() const { return drawing_; }
    // The next drawn frame is read back before it is presented.
    void requestCapture() { captureRequested_ = true; }
    bool hasCapture() const { return !capture_.empty(); }
    const SdlPixels& getCapture() const { return capture_; }

    // Draws a scene and reads it back at once, outside the director's loop.
    SdlPixels renderToPixels(Node* root);

    // Pieces drawn in the last frame, and the sizes of the caches.
    size_t getLastDrawCount() const;
    size_t getCachedTextCount() const;
    size_t getCachedTextureCount() const;

    void beginFrame() override;
    void drawScene(Scene* scene) override;
    void present() override;

private:
    bool openWindow(const Options& options, std::string* error);
    bool openOffscreen(const Options& options, std::string* error);
    uint32_t outputFormat() const;
    SdlView currentView() const;
    // Draws into the frame begun, clearing it first when the frame is still to be cleared.
    void drawTree(Node* root);
    SdlPixels readPixels() const;
    void close();

    Mode mode_ = Mode::WINDOW;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlFontLibrary> fonts_;
    std::unique_ptr<SdlTextureCache> textures_;
    std::unique_ptr<SdlTextCache> texts_;
    std::unique_ptr<SdlSceneDrawer> drawer_;
    std::unique_ptr<SdlInput> input_;
    const void* metrics_ = nullptr;  // the metrics backend installed by open()
    std::function<void()> onClose_;
    std::function<void(bool)> onVisibility_;
    bool drawing_ = true;
    bool inFrame_ = false;
    bool clearPending_ = false;
    bool captureRequested_ = false;
    SdlPixels capture_;
};

}  // namespace engine
