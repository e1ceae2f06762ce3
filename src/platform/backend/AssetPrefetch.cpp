#include "platform/backend/AssetPrefetch.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/flash/display/Bitmap.h"
#include "platform/flash/media/Sound.h"

namespace platform::backend {

namespace {
// Set and read on the main thread only.
AssetPrefetch* activePrefetch = nullptr;
}  // namespace

AssetPrefetch* AssetPrefetch::active() { return activePrefetch; }

void AssetPrefetch::videoStarted() {
    if (activePrefetch) activePrefetch->allowAudioStart();
}

std::string AssetPrefetch::key(const std::filesystem::path& path) {
    std::error_code ec;
    auto full = std::filesystem::absolute(path, ec);
    if (ec) return {};
    return full.lexically_normal().string();
}

AssetPrefetch::AssetPrefetch(const std::filesystem::path& folder, const std::vector<File>& files) {
    std::vector<std::string> imageKeys;
    std::vector<std::string> soundKeys;
    for (const auto& file : files) {
        std::string k = key(folder / file.path);
        if (k.empty()) continue;
        if (file.kind == Kind::Image) {
            if (images_.emplace(k, Slot<flash::display::BitmapData>{}).second) imageKeys.push_back(k);
        } else {
            if (sounds_.emplace(k, Slot<flash::media::Sound>{}).second) soundKeys.push_back(k);
        }
    }
    // SDL_image starts its PNG decoder on first use and keeps that in plain
    // globals: start it here, before any worker can race the main thread to it.
    if (!imageKeys.empty()) IMG_Init(IMG_INIT_PNG);
    previous_ = activePrefetch;
    activePrefetch = this;
    // The slots are all in place before a worker starts: the workers only
    // fill them, never add or remove one.
    // The workers are not SDL's threads, so SDL never frees what it keeps per
    // thread (its error text): each worker lets go of it as it ends.
    if (!imageKeys.empty()) imageWorker_ = std::thread([this, imageKeys] {
        decodeImages(imageKeys);
        SDL_TLSCleanup();
    });
    if (!soundKeys.empty()) soundWorker_ = std::thread([this, soundKeys] {
        decodeSounds(soundKeys);
        SDL_TLSCleanup();
    });
}

AssetPrefetch::~AssetPrefetch() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (imageWorker_.joinable()) imageWorker_.join();
    if (soundWorker_.joinable()) soundWorker_.join();
    if (activePrefetch == this) activePrefetch = previous_;
}

void AssetPrefetch::allowAudioStart() {
    {
        std::lock_guard lock(mutex_);
        audioAllowed_ = true;
    }
    changed_.notify_all();
}

template <typename T, typename Decode>
void AssetPrefetch::decodeInto(std::map<std::string, Slot<T>>& slots, const std::vector<std::string>& keys,
                               Decode decode) {
    for (const auto& k : keys) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        std::shared_ptr<T> value;
        try {
            value = decode(k);
        } catch (...) {
            // Left to the loader, which decodes it again and raises its own error.
        }
        {
            std::lock_guard lock(mutex_);
            auto& slot = slots.at(k);
            slot.value = std::move(value);
            slot.done = true;
        }
        changed_.notify_all();
    }
}

void AssetPrefetch::decodeImages(std::vector<std::string> keys) {
    decodeInto(images_, keys, [](const std::string& k) { return flash::display::BitmapData::decode(k); });
}

void AssetPrefetch::decodeSounds(std::vector<std::string> keys) {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return audioAllowed_ || stopping_; });
    }
    decodeInto(sounds_, keys, [](const std::string& k) { return flash::media::Sound::decode(k); });
}

template <typename T>
std::optional<std::shared_ptr<T>> AssetPrefetch::take(std::map<std::string, Slot<T>>& slots, const std::string& path,
                                                      bool openAudioGate) {
    std::string k = key(path);
    std::unique_lock lock(mutex_);
    auto it = slots.find(k);
    if (it == slots.end() || it->second.taken) return std::nullopt;
    Slot<T>& slot = it->second;
    if (openAudioGate && !audioAllowed_) {
        // The caller waits here for this file, so it starts no SDL
        // subsystem while the worker opens the audio device.
        audioAllowed_ = true;
        changed_.notify_all();
    }
    changed_.wait(lock, [&] { return slot.done || stopping_; });
    slot.taken = true;
    if (!slot.value) return std::nullopt;
    return std::move(slot.value);
}

std::optional<std::shared_ptr<flash::display::BitmapData>> AssetPrefetch::takeImage(const std::string& path) {
    return take(images_, path, false);
}

std::optional<std::shared_ptr<flash::media::Sound>> AssetPrefetch::takeSound(const std::string& path) {
    return take(sounds_, path, true);
}

}  // namespace platform::backend
