// Test entry: headless SDL drivers and a private storage folder per process,
// so tests never touch a real display, sound card or save file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/backend/Shutdown.h"
#include "platform/flash/media/Sound.h"

namespace {

class HeadlessEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
        std::string tmpl = (std::filesystem::temp_directory_path() / "skitter-tests-XXXXXX").string();
        if (char* dir = mkdtemp(tmpl.data())) {
            dataHome_ = dir;
            setenv("XDG_DATA_HOME", dir, 1);
        }
        // Asset ids are paths relative to the working directory: the build
        // folder holds a copy of assets/.
        std::filesystem::current_path(SKITTER_BINARY_DIR);
        // Tests check which sounds played; the game itself keeps no record.
        flash::media::SoundLog::setRecording(true);
    }
    void TearDown() override {
        // Everything the platform opened goes before exit, as in the game.
        flash::media::SoundLog::setRecording(false);
        platform::backend::shutdown();
        std::error_code ec;
        if (!dataHome_.empty()) std::filesystem::remove_all(dataHome_, ec);
    }

private:
    std::string dataHome_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);
    return RUN_ALL_TESTS();
}
