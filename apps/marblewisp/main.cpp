#include <dlfcn.h>
#include <openssl/crypto.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "App/FrameLoop.h"
#include "App/GameRunner.h"
#include "App/LaunchOptions.h"
#include "WindowModule.h"
#include "engine/platform/CurlPreload.h"

namespace {

std::string executableDir() {
    char exe[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    const std::string path = n > 0 ? std::string(exe, static_cast<size_t>(n)) : std::string();
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The window front-end, loaded only for a run that needs it; null (and the reason on standard
// error) when it cannot be loaded. The module stays loaded for the process.
std::unique_ptr<FrameLoop> loadWindowLoop() {
    const std::string path = executableDir() + "/" + kWindowModuleFile;
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = ::dlerror();
        std::fprintf(stderr, "marblewisp: cannot load the window front-end: %s\n", reason ? reason : path.c_str());
        return nullptr;
    }
    auto create = reinterpret_cast<FrameLoop* (*)()>(::dlsym(module, kWindowModuleEntry));
    if (!create) {
        std::fprintf(stderr, "marblewisp: %s has no %s\n", path.c_str(), kWindowModuleEntry);
        return nullptr;
    }
    return std::unique_ptr<FrameLoop>(create());
}

}  // namespace

int main(int argc, char** argv) {
    // Before SQLCipher first starts the crypto library: the process ends right after its last
    // write, and tearing down every table of the library at exit would only delay that end.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
    LaunchOptions options;
    std::string error;
    if (!LaunchOptions::parse(std::vector<std::string>(argv + 1, argv + argc), &options, &error)) {
        std::fprintf(stderr, "marblewisp: %s\n\n%s", error.c_str(), LaunchOptions::usage().c_str());
        return 2;
    }
    std::unique_ptr<FrameLoop> window;
    if (GameRunner::needsWindow(options)) window = loadWindowLoop();
    // Every start asks the time service right after opening the databases: the HTTP library
    // loads beside their key derivations instead of after them.
    std::unique_ptr<engine::CurlPreload> curl = options.help ? nullptr : std::make_unique<engine::CurlPreload>();
    return GameRunner::run(options, window.get());
}
