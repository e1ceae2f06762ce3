#pragma once
// TrueType faces opened with SDL_ttf, cached by file and pixel size.

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace platform::backend {

struct TextSize {
    double width = 0;
    double height = 0;
};

// Opens (once) the face at this pixel size; throws when the file is unusable.
// The face stays open until closeFonts(): callers must not keep it past that.
TTF_Font* openFont(const std::string& path, int pixelSize);

// Closes every open face and stops the font engine. The next openFont starts
// both again.
void closeFonts();

// The face's family and style, e.g. "Carlito Bold".
std::string fontFaceName(const std::string& path);

// Size of a text of one or more lines (split at line feeds) set in the face.
TextSize measureText(const std::string& path, double size, const std::string& text);

// Line height of the face at this size.
double lineHeight(const std::string& path, double size);

}  // namespace platform::backend
