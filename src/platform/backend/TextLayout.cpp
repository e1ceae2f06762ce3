/*
 * Measures one line of text in 1/64-pixel pen units from the glyph advance tables, and asks
 * SDL_ttf for a whole-line width only once the line may fit. PenWalk moves the pen one character
 * at a time, and each step comes from GlyphAdvances::step for the current character and the one
 * after it. penAt, widthUpTo, fitLine and sliceLine are each a loop over a PenWalk that stops at a
 * byte, a width, a budget or a view edge.
 */
#include "platform/backend/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/backend/Utf8.h"

namespace platform::backend {

PenWalk::PenWalk(GlyphAdvances& advances, std::string_view line) : advances_(advances), line_(line) {
    if (line_.empty()) return;
    // The walk always holds both the current character and the one after it, because every step is
    // asked for that pair.
    nextAt_ = utf8::next(line_, 0);
    ch_ = utf8::decode(line_, 0, nextAt_);
    if (nextAt_ < line_.size()) nextCh_ = utf8::decode(line_, nextAt_, utf8::next(line_, nextAt_));
}

void PenWalk::next() {
    if (atEnd()) return;
    // At the last character the step gets 0 as its follower, and the walk lands on the line's
    // size, so atEnd turns true and the pen holds the full width.
    const bool last = nextAt_ >= line_.size();
    pen_ += advances_.step(ch_, last ? 0 : nextCh_);
    at_ = nextAt_;
    ch_ = nextCh_;
    if (last) return;
    nextAt_ = utf8::next(line_, at_);
    if (nextAt_ < line_.size()) nextCh_ = utf8::decode(line_, nextAt_, utf8::next(line_, nextAt_));
}

std::int64_t penAt(GlyphAdvances& advances, std::string_view line, std::size_t end) {
    PenWalk walk(advances, line);
    while (walk.byte() < end && !walk.atEnd()) walk.next();
    return walk.pen();
}

std::int64_t widthUpTo(GlyphAdvances& advances, std::string_view line, std::int64_t limit) {
    PenWalk walk(advances, line);
    while (!walk.atEnd() && walk.pen() <= limit) walk.next();
    return walk.pen();
}

LineFit fitLine(TTF_Font* font, GlyphAdvances& advances, std::string_view line, double inner, int pixelSize) {
    // Every character counts at least an eighth of the size here, so a line
    // of zero-width characters is cut short as well.
    const std::int64_t least = std::max(1, pixelSize * 64 / 8);
    // Example: inner 100 and pixelSize 16 give a budget of (100 + 16) * 64 = 7424, and least is 16
    // * 64 / 8 = 128, two pixels per character.
    const std::int64_t budget = std::llround((std::max(0.0, inner) + pixelSize) * 64);
    std::int64_t used = 0, last = 0;
    for (PenWalk walk(advances, line); !walk.atEnd();) {
        walk.next();
        used += std::max(walk.pen() - last, least);
        last = walk.pen();
        // Once the budget is passed the line cannot fit, so SDL_ttf never measures it and the
        // width is left at 0.
        if (used > budget) return {false, 0};
    }
    int w = 0, h = 0;
    // An empty line is not measured: its width stays 0, so it fits whenever inner is at least 0.
    if (!line.empty()) TTF_SizeUTF8(font, std::string(line).c_str(), &w, &h);
    return {w <= inner, w};
}

LineSlice sliceLine(GlyphAdvances& advances, std::string_view line, double left, double right, int pixelSize) {
    const std::int64_t from = std::llround((left - pixelSize) * 64), to = std::llround((right + pixelSize) * 64);
    LineSlice slice;
    PenWalk walk(advances, line);
    while (!walk.atEnd() && walk.pen() < to) {
        // begin ends at the last character whose pen is at or before from; if even the first lies
        // past from, begin and pen stay 0.
        if (walk.pen() <= from) {
            slice.begin = walk.byte();
            slice.pen = walk.pen();
        }
        walk.next();
    }
    slice.end = walk.byte();
    return slice;
}

}  // namespace platform::backend
