#pragma once
// TrueType faces opened with SDL_ttf, cached by file and pixel size.

#include <cstdint>
#include <memory>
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

// Where SDL_ttf sets each character of a line, without asking it about the
// whole line: the advance of every character and the adjustment of every
// pair (kerning, or the width a ligature saves), shaped once each by
// HarfBuzz set up the way SDL_ttf sets up its own, then looked up. A width
// is then a sum, whatever the length of the text.
class GlyphAdvances {
public:
    GlyphAdvances(const std::string& path, int pixelSize, TTF_Font* font);
    ~GlyphAdvances();
    GlyphAdvances(const GlyphAdvances&) = delete;
    GlyphAdvances& operator=(const GlyphAdvances&) = delete;

    // How far the pen moves from the start of `c` to the start of `next`,
    // in 1/64 pixel; `next` is 0 when `c` ends the line.
    std::int32_t step(char32_t c, char32_t next);
    // Pixels by which the glyph's ink reaches left of where the pen sets it:
    // a picture of a line that starts with it starts that much further left.
    int leftReach(char32_t c);

private:
    struct Tables;
    std::unique_ptr<Tables> t_;
};

// The advances of the face at this pixel size, opened with it (openFont) and
// kept until closeFonts().
GlyphAdvances& glyphAdvances(const std::string& path, int pixelSize);

}  // namespace platform::backend
