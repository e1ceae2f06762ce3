/*
 * Tears down the runtime, the asset cache, fonts, audio, SDL_image and finally SDL, in that order.
 */
#include "platform/backend/Shutdown.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/backend/Fonts.h"
#include "platform/flash/media/Sound.h"
#include "platform/openfl/Assets.h"
#include "platform/runtime/Runtime.h"

namespace platform::backend {

void shutdown() {
    Runtime::get().shutdown();
    openfl::Assets::clearCache();
    closeFonts();
    flash::media::closeAudio();
    IMG_Quit();
    SDL_Quit();
}

}  // namespace platform::backend
