// Process entry and the outermost failure handler: whatever goes wrong ends
// in a message box titled "Error" with the failure's text, and exit code 0.
#include <SDL.h>

#include <cstdio>
#include <exception>
#include <string>

#include "app/ApplicationMain.h"
#include "game/Game.h"
#include "platform/backend/AssetPrefetch.h"
#include "platform/backend/Shutdown.h"
#include "platform/haxe/Math.h"
#include "platform/openfl/Assets.h"

namespace {

void showError(const std::string& text) {
    std::fprintf(stderr, "Error: %s\n", text.c_str());
    // Without a display the message stays on stderr.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", text.c_str(), nullptr);
}

}  // namespace

int main(int, char**) {
    try {
        // The images and sounds start decoding on worker threads now, while
        // the window opens; the loaders take them when the game asks.
        auto prefetch = openfl::Assets::prefetchManifest();
        haxe::Math::seedFromClock();
        com::quillonworks::tumblewing::Game::resetStatics();
        com::quillonworks::tumblewing::ApplicationMain::main();
    } catch (const std::exception& e) {
        showError(e.what());
    } catch (...) {
        showError("Unknown error");
    }
    // Fonts, sounds, the mixer and SDL are let go of before exit, so a leak
    // checker sees a clean end.
    platform::backend::shutdown();
    return 0;
}
