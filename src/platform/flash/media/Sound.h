#pragma once
// Short sound effects. Each play starts a new playback, so one sound can
// overlap itself. Without an audio device sounds are silent and the game
// runs on.

#include <memory>
#include <string>
#include <vector>

namespace flash::media {

class SoundTransform {
public:
    explicit SoundTransform(double volume = 1, double pan = 0) : volume(volume), pan(pan) {}
    double volume;
    double pan;
};

class SoundChannel {
public:
    explicit SoundChannel(int channel = -1) : channel_(channel) {}
    void stop();
    int channel() const { return channel_; }

private:
    int channel_;
};

class Sound {
public:
    // Decodes an Ogg Vorbis (or WAV) file; throws with a clear message when the
    // file cannot be read. With no audio device the sound is a silent one.
    // Takes the file from the start-up prefetch when it holds it.
    static std::shared_ptr<Sound> load(const std::string& path);
    // Decodes the file now (opening the mixer on first use), on any thread;
    // the caller keeps SDL's other subsystem starts off meanwhile.
    static std::shared_ptr<Sound> decode(const std::string& path);
    ~Sound();

    // Starts one playback from the start; loops 0 plays it once.
    std::shared_ptr<SoundChannel> play(double startTime = 0, int loops = 0,
                                       const SoundTransform* transform = nullptr);

    // How many playbacks were started (silent ones too): tests read it.
    int playCount() const { return playCount_; }
    const std::string& path() const { return path_; }

    Sound(std::string path, void* chunk) : path_(std::move(path)), chunk_(chunk) {}

private:
    std::string path_;
    void* chunk_;  // the mixer's decoded sample, or null when silent
    int playCount_ = 0;
};

// Record of started playbacks, in order, for tests that check which sound
// came first. Off unless a test turns it on, so the game never grows it.
struct SoundLog {
    static std::vector<std::string>& entries();
    // Turning it off also empties it.
    static void setRecording(bool on);
    static bool recording();
};

// Stops every playback and closes the mixer and the audio device. Sounds
// still held stay valid (silent until the mixer opens again on the next load)
// and free their samples when dropped.
void closeAudio();

}  // namespace flash::media
