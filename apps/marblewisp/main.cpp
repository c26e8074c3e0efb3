#include <cstdio>
#include <string>
#include <vector>

#include "App/GameRunner.h"
#include "App/LaunchOptions.h"
#ifdef MARBLEWISP_HAS_SDL
#include "SdlFrameLoop.h"
#endif

int main(int argc, char** argv) {
    LaunchOptions options;
    std::string error;
    if (!LaunchOptions::parse(std::vector<std::string>(argv + 1, argv + argc), &options, &error)) {
        std::fprintf(stderr, "marblewisp: %s\n\n%s", error.c_str(), LaunchOptions::usage().c_str());
        return 2;
    }
#ifdef MARBLEWISP_HAS_SDL
    SdlFrameLoop window;
    return GameRunner::run(options, &window);
#else
    return GameRunner::run(options, nullptr);
#endif
}
