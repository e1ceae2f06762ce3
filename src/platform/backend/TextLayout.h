#pragma once
// One line of text as SDL_ttf sets it, worked out from the advance tables:
// a field looks only at what it shows and what its caret needs, so the cost
// of a layout follows the box, not the length of the text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/backend/Fonts.h"

namespace platform::backend {

// Walks one line (no line feeds) character by character, with the pen
// position of each in 1/64 pixel from the line's start. Past the last
// character it stands at the line's end, where the pen has the line's width.
class PenWalk {
public:
    PenWalk(GlyphAdvances& advances, std::string_view line);
    bool atEnd() const { return at_ >= line_.size(); }
    std::size_t byte() const { return at_; }  // where the current character starts
    std::int64_t pen() const { return pen_; }
    char32_t character() const { return ch_; }
    void next();

private:
    GlyphAdvances& advances_;
    std::string_view line_;
    std::size_t at_ = 0, nextAt_ = 0;
    char32_t ch_ = 0, nextCh_ = 0;
    std::int64_t pen_ = 0;
};

// The pen at byte `end` of the line (a character boundary), in 1/64 pixel.
std::int64_t penAt(GlyphAdvances& advances, std::string_view line, std::size_t end);

// The line's width in 1/64 pixel, counted only until it passes `limit`:
// the width when it is at most `limit`, else some value above `limit`.
std::int64_t widthUpTo(GlyphAdvances& advances, std::string_view line, std::int64_t limit);

struct LineFit {
    bool fits = true;
    int width = 0;  // when it fits: SDL_ttf's width of the line, the width of its picture
};

// Whether a line set in `font` (with the style it will be drawn in) fits in
// `inner` pixels. Only a line that may fit is measured whole by SDL_ttf;
// any other is known too wide once its characters pass the width by more
// than their ink can overhang.
LineFit fitLine(TTF_Font* font, GlyphAdvances& advances, std::string_view line, double inner, int pixelSize);

// The characters of a line that reach the view [left, right) (pixels from
// the line's pen origin), with a margin of one size on each side for ink
// that reaches past its advance: bytes [begin, end) and the pen at begin.
struct LineSlice {
    std::size_t begin = 0, end = 0;
    std::int64_t pen = 0;  // 1/64 pixel
};
LineSlice sliceLine(GlyphAdvances& advances, std::string_view line, double left, double right, int pixelSize);

}  // namespace platform::backend
