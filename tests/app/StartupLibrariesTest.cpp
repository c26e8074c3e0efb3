#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDataDir.h"

namespace {

// The shared libraries the dynamic loader opened for one run of the game, as it logs them.
std::string librariesLoaded(const std::string& env, const std::string& args, const TempDataDir& dir) {
    const std::string log = dir.path() + "ld.txt";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY LD_DEBUG=files " + env + " " +
                                MARBLEWISP_GAME_EXE + " " + args + " >/dev/null 2>" + log;
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A headless start pays for the databases and little else; drawing brings the window libraries.
TEST(StartupLibrariesTest, OnlyADrawingRunLoadsTheWindowLibraries) {
    TempDataDir dir;
    const std::string data = " --data-dir " + dir.path() + "data";
    const std::string headless = librariesLoaded("", "--headless --seconds 0.1" + data, dir);
    EXPECT_NE(headless.find("libsqlcipher"), std::string::npos) << "the log names what was loaded";
    for (const char* library : {"libSDL2", "marblewisp-window"})
        EXPECT_EQ(headless.find(library), std::string::npos) << library;

    const std::string shot = librariesLoaded("SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy",
                                             "--screenshot " + dir.path() + "shot.png --at 0.1" + data, dir);
    for (const char* library : {"marblewisp-window", "libSDL2_mixer", "libSDL2_ttf"})
        EXPECT_NE(shot.find(library), std::string::npos) << library;
}

}  // namespace
