#include "engine/backend/sdl/SdlSoundFile.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

Mix_Music* SdlSoundFile::openMusic(const std::string& fullPath) {
    SDL_RWops* file = SDL_RWFromFile(fullPath.c_str(), "rb");
    // The mixer closes the file, also when it fails.
    return file ? Mix_LoadMUS_RW(file, 1) : nullptr;
}

Mix_Chunk* SdlSoundFile::openChunk(const std::string& fullPath) {
    SDL_RWops* file = SDL_RWFromFile(fullPath.c_str(), "rb");
    return file ? Mix_LoadWAV_RW(file, 1) : nullptr;
}

}  // namespace engine
