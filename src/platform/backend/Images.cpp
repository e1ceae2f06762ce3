// Image decoding for BitmapData, through SDL_image.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "platform/backend/AssetPrefetch.h"
#include "platform/flash/display/Bitmap.h"

namespace flash::display {

std::shared_ptr<BitmapData> BitmapData::load(const std::string& path) {
    if (auto* prefetch = platform::backend::AssetPrefetch::active()) {
        if (auto ready = prefetch->takeImage(path)) return *ready;
    }
    return decode(path);
}

// CPU work only (SDL_image and pixel conversion), so workers may call it.
std::shared_ptr<BitmapData> BitmapData::decode(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) throw std::runtime_error("Cannot read image " + path + ": " + IMG_GetError());
    const SDL_PixelFormat* format = loaded->format;
    if (!format->palette && format->BytesPerPixel == 4 && !SDL_HasColorKey(loaded)) {
        // The usual case, a 32-bit image: one pass straight into our pixels,
        // without a converted copy of the whole image in between.
        auto data = std::make_shared<BitmapData>(loaded->w, loaded->h, true, 0);
        SDL_LockSurface(loaded);
        int failed = 0;
        if (format->format == SDL_PIXELFORMAT_ABGR8888) {
            // What SDL_image gives for RGBA files: swap red and blue, a loop
            // the compiler vectorises (SDL's generic converter is far slower).
            std::uint32_t* out = data->pixels().data();
            for (int y = 0; y < loaded->h; ++y) {
                const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(loaded->pixels) +
                                                                       static_cast<std::size_t>(y) * loaded->pitch);
                for (int x = 0; x < loaded->w; ++x) {
                    std::uint32_t p = in[x];
                    *out++ = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
                }
            }
        } else {
            failed = SDL_ConvertPixels(loaded->w, loaded->h, format->format, loaded->pixels, loaded->pitch,
                                       SDL_PIXELFORMAT_ARGB8888, data->pixels().data(), loaded->w * 4);
        }
        SDL_UnlockSurface(loaded);
        SDL_FreeSurface(loaded);
        if (failed) throw std::runtime_error("Cannot convert image " + path + ": " + SDL_GetError());
        data->touch();
        return data;
    }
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
