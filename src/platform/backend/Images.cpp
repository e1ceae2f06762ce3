// Image decoding for BitmapData, through SDL_image.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <stdexcept>

#include "platform/flash/display/Bitmap.h"

namespace flash::display {

std::shared_ptr<BitmapData> BitmapData::load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) throw std::runtime_error("Cannot read image " + path + ": " + IMG_GetError());
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) throw std::runtime_error("Cannot convert image " + path + ": " + SDL_GetError());
    auto data = std::make_shared<BitmapData>(argb->w, argb->h, true, 0);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        std::memcpy(data->pixels().data() + static_cast<std::size_t>(y) * argb->w,
                    static_cast<const char*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch,
                    static_cast<std::size_t>(argb->w) * 4);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    data->touch();
    return data;
}

}  // namespace flash::display
