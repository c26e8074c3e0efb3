#pragma once

#include <string>

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace engine {

// Opens sound files by their content. SDL_mixer's path loaders pick a decoder by the file
// name's extension, and our music is WAV data under ".mp3" names.
class SdlSoundFile {
public:
    // Null with the mixer's error set when the file cannot be read or decoded.
    static Mix_Music* openMusic(const std::string& fullPath);
    static Mix_Chunk* openChunk(const std::string& fullPath);
};

}  // namespace engine
