// Sound playback through SDL_mixer. The mixer opens on the first load; when
// no audio device opens, sounds are silent and the game runs on.
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <stdexcept>

#include "platform/backend/AssetPrefetch.h"
#include "platform/flash/media/Sound.h"

namespace flash::media {

namespace {

enum class MixerState { Unopened, Open, Silent };
// Opened by whichever thread decodes first: the start-up prefetch's worker
// or the main thread.
std::atomic<MixerState> mixer = MixerState::Unopened;
std::mutex mixerOpening;
bool audioStarted = false;  // SDL's audio subsystem, which closeAudio stops again
bool logging = false;

bool ensureMixer() {
    std::lock_guard lock(mixerOpening);
    if (mixer == MixerState::Unopened) {
        mixer = MixerState::Silent;
        audioStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (audioStarted && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) {
            // Enough channels for the same sound to overlap itself.
            Mix_AllocateChannels(32);
            mixer = MixerState::Open;
        } else {
            std::fprintf(stderr, "Sound is off: %s\n", Mix_GetError());
        }
    }
    return mixer == MixerState::Open;
}

}  // namespace

std::vector<std::string>& SoundLog::entries() {
    static std::vector<std::string> log;
    return log;
}

void SoundLog::setRecording(bool on) {
    logging = on;
    if (!on) std::vector<std::string>().swap(entries());
}

bool SoundLog::recording() { return logging; }

void closeAudio() {
    std::lock_guard lock(mixerOpening);
    if (mixer == MixerState::Open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    // Unloads the decoders the mixer loaded on demand.
    Mix_Quit();
    if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted = false;
    mixer = MixerState::Unopened;
}

std::shared_ptr<Sound> Sound::load(const std::string& path) {
    if (auto* prefetch = platform::backend::AssetPrefetch::active()) {
        if (auto ready = prefetch->takeSound(path)) {
            // Decoded from the full path; it answers to the path it was asked by.
            (*ready)->path_ = path;
            return *ready;
        }
    }
    return decode(path);
}

std::shared_ptr<Sound> Sound::decode(const std::string& path) {
    if (!ensureMixer()) {
        // Still check the file is there, so a missing sound is an error with or without a device.
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            std::fclose(f);
        } else {
            throw std::runtime_error("Cannot read sound " + path);
        }
        return std::make_shared<Sound>(path, nullptr);
    }
    // The file is opened and closed here: the mixer leaves it open when it
    // does not recognise the format.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
    if (file) SDL_RWclose(file);
    if (!chunk) throw std::runtime_error("Cannot read sound " + path + ": " + Mix_GetError());
    return std::make_shared<Sound>(path, chunk);
}

Sound::~Sound() {
    auto* chunk = static_cast<Mix_Chunk*>(chunk_);
    if (!chunk) return;
    if (mixer == MixerState::Open) {
        Mix_FreeChunk(chunk);  // also stops the channels still playing it
    } else {
        // Sounds held in statics go after closeAudio, even after SDL_Quit: no
        // channel can play them, so free what the decoder allocated without
        // calling into the closed mixer.
        if (chunk->allocated == 1) SDL_free(chunk->abuf);
        SDL_free(chunk);
    }
}

std::shared_ptr<SoundChannel> Sound::play(double startTime, int loops, const SoundTransform* transform) {
    (void)startTime;
    ++playCount_;
    if (logging) SoundLog::entries().push_back(path_);
    if (!chunk_ || mixer != MixerState::Open) return std::make_shared<SoundChannel>(-1);
    int channel = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(chunk_), loops);
    if (channel >= 0 && transform) Mix_Volume(channel, static_cast<int>(transform->volume * MIX_MAX_VOLUME));
    return std::make_shared<SoundChannel>(channel);
}

void SoundChannel::stop() {
    if (channel_ >= 0 && mixer == MixerState::Open) Mix_HaltChannel(channel_);
}

}  // namespace flash::media
