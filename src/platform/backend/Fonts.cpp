#include "platform/backend/Fonts.h"

#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>

namespace platform::backend {

namespace {

void ensureTtf() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        throw std::runtime_error(std::string("Cannot start the font engine: ") + TTF_GetError());
    }
}

std::map<std::pair<std::string, int>, TTF_Font*>& cache() {
    static std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    return fonts;
}

}  // namespace

TTF_Font* openFont(const std::string& path, int pixelSize) {
    ensureTtf();
    pixelSize = std::max(1, pixelSize);
    auto key = std::make_pair(path, pixelSize);
    auto it = cache().find(key);
    if (it != cache().end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) throw std::runtime_error("Cannot open font " + path + ": " + TTF_GetError());
    cache()[key] = font;
    return font;
}

void closeFonts() {
    for (auto& [key, font] : cache()) TTF_CloseFont(font);
    cache().clear();
    if (TTF_WasInit()) TTF_Quit();
}

std::string fontFaceName(const std::string& path) {
    TTF_Font* f = openFont(path, 12);
    std::string family = TTF_FontFaceFamilyName(f) ? TTF_FontFaceFamilyName(f) : "";
    std::string style = TTF_FontFaceStyleName(f) ? TTF_FontFaceStyleName(f) : "";
    if (!style.empty() && style != "Regular") family += " " + style;
    return family;
}

TextSize measureText(const std::string& path, double size, const std::string& text) {
    TTF_Font* f = openFont(path, static_cast<int>(std::lround(size)));
    TextSize out;
    std::size_t start = 0;
    int lines = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int w = 0, h = 0;
        if (!line.empty()) TTF_SizeUTF8(f, line.c_str(), &w, &h);
        out.width = std::max(out.width, static_cast<double>(w));
        ++lines;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    out.height = lines * static_cast<double>(TTF_FontLineSkip(f));
    return out;
}

double lineHeight(const std::string& path, double size) {
    return TTF_FontLineSkip(openFont(path, static_cast<int>(std::lround(size))));
}

}  // namespace platform::backend
