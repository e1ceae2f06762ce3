#pragma once
// The game's eight sound effects, loaded once and played by id. Every sound
// of the game goes through here, so this is where the sound switch
// (Game::SOUND_GAME) takes effect.

#include <map>
#include <memory>
#include <string>

#include "platform/flash/media/Sound.h"

namespace com::quillonworks::tumblewing {

class SoundManager {
public:
    static constexpr const char* CLASS_PATH = "com.quillonworks.tumblewing.SoundManager";

    // The ids, in the order initialize() loads them; each is the file
    // "sounds/" + id + ".ogg".
    static const char* const IDS[8];

    // Null until initialize() runs.
    static std::shared_ptr<std::map<std::string, std::shared_ptr<flash::media::Sound>>> sounds;

    // Loads every sound into a new map (a second call replaces the map).
    static void initialize();
    // Plays the sound once from its start while sound is on; the channel is
    // dropped: nothing stops or adjusts a playing sound.
    static void playSound(const std::string& id);
};

}  // namespace com::quillonworks::tumblewing
