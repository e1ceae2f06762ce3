/*
 * Fills a fresh id-to-sound map from the asset files named by IDS, and plays a sound by id, doing
 * nothing while sound is off or before the map exists.
 */
#include "game/SoundManager.h"

#include "game/Game.h"
#include "platform/openfl/Assets.h"

namespace com::quillonworks::tumblewing {

const char* const SoundManager::IDS[8] = {"buttons", "cheer", "cheering_crowd", "crash",
                                          "flap",    "ouch",  "smash",          "success"};

std::shared_ptr<std::map<std::string, std::shared_ptr<flash::media::Sound>>> SoundManager::sounds;

void SoundManager::initialize() {
    sounds = std::make_shared<std::map<std::string, std::shared_ptr<flash::media::Sound>>>();
    for (const char* id : IDS) {
        (*sounds)[id] = openfl::Assets::getSound(std::string("sounds/") + id + ".ogg");
    }
}

void SoundManager::playSound(const std::string& id) {
    if (!Game::SOUND_GAME) return;
    // An unknown id (the game never asks for one) finds no sound and plays nothing.
    if (!sounds) return;
    auto it = sounds->find(id);
    // An entry that holds a null sound is skipped the same way as an absent id.
    if (it == sounds->end() || !it->second) return;
    it->second->play(0, 0, nullptr);
}

}  // namespace com::quillonworks::tumblewing
