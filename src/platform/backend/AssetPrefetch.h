#pragma once
// Decodes image and sound files on worker threads while the window opens, so
// the first frame does not wait for them on the main thread. The loaders
// (BitmapData::load, Sound::load) ask the active prefetch first: a file it
// holds is handed over, waiting for its decoder if needed. Files it does not
// hold, and files that failed to decode, are decoded by the loader as usual,
// so a broken file raises the loader's own error at the moment it is asked.
//
// Only the hand-over is shared between threads; everything handed over is
// used on the main thread alone.

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace flash::display {
class BitmapData;
}
namespace flash::media {
class Sound;
}

namespace platform::backend {

class AssetPrefetch {
public:
    enum class Kind { Image, Sound };
    struct File {
        std::string path;  // relative paths are taken from the folder given
        Kind kind;
    };

    // Starts decoding at once (images on one worker, sounds on another) and
    // becomes the active prefetch the loaders ask.
    AssetPrefetch(const std::filesystem::path& folder, const std::vector<File>& files);
    // Stops the workers, waits for them and drops what nobody took.
    ~AssetPrefetch();
    AssetPrefetch(const AssetPrefetch&) = delete;
    AssetPrefetch& operator=(const AssetPrefetch&) = delete;

    // The decoded file at this path (relative to the working directory), once:
    // nothing when it is not held here, failed to decode or was already taken.
    std::optional<std::shared_ptr<flash::display::BitmapData>> takeImage(const std::string& path);
    std::optional<std::shared_ptr<flash::media::Sound>> takeSound(const std::string& path);

    // SDL starts its subsystems without locks, so the sound worker opens the
    // audio device only after the main thread has started video. The window
    // host calls this once video is up; taking a sound held here opens the
    // gate too (the main thread then waits for it, starting nothing).
    void allowAudioStart();

    // The prefetch the loaders ask; null when none.
    static AssetPrefetch* active();
    // For the window host: allowAudioStart on the active prefetch, if any.
    static void videoStarted();

private:
    template <typename T>
    struct Slot {
        bool done = false;
        bool taken = false;
        std::shared_ptr<T> value;  // null when decoding failed
    };

    static std::string key(const std::filesystem::path& path);
    template <typename T>
    std::optional<std::shared_ptr<T>> take(std::map<std::string, Slot<T>>& slots, const std::string& path,
                                           bool openAudioGate);
    // Decodes each file in turn into its slot, until stopped.
    template <typename T, typename Decode>
    void decodeInto(std::map<std::string, Slot<T>>& slots, const std::vector<std::string>& keys, Decode decode);
    void decodeImages(std::vector<std::string> keys);
    void decodeSounds(std::vector<std::string> keys);

    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    bool audioAllowed_ = false;
    std::map<std::string, Slot<flash::display::BitmapData>> images_;
    std::map<std::string, Slot<flash::media::Sound>> sounds_;
    std::thread imageWorker_;
    std::thread soundWorker_;
    AssetPrefetch* previous_ = nullptr;
};

}  // namespace platform::backend
