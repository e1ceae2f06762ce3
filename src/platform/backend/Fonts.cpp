/*
 * Opens SDL_ttf fonts on demand, caches one per path and pixel size, and measures lines of text
 * with them. For layout it also builds per-font advance tables from a separate FreeType face of
 * the same file, shaped with HarfBuzz using the SDL_ttf font's hinting and kerning settings.
 * glyphAdvances goes through openFont, so a table always has a cached font beside it. closeFonts
 * tears everything down in dependency order, and later calls start the engines again.
 */
#include "platform/backend/Fonts.h"

#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/haxe/KeyedHash.h"

namespace platform::backend {

namespace {

// Starts SDL_ttf on first use; a failure throws with SDL_ttf's own error text.
void ensureTtf() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        throw std::runtime_error(std::string("Cannot start the font engine: ") + TTF_GetError());
    }
}

// The cache owns both the font and its advance table until closeFonts.
struct OpenFace {
    TTF_Font* font = nullptr;
    std::unique_ptr<GlyphAdvances> advances;  // made the first time a layout asks
};

std::map<std::pair<std::string, int>, OpenFace>& cache() {
    static std::map<std::pair<std::string, int>, OpenFace> fonts;
    return fonts;
}

// FreeType for the advance tables' own faces: SDL_ttf keeps its faces to itself.
FT_Library& freeTypeSlot() {
    static FT_Library library = nullptr;
    return library;
}

FT_Library freeType() {
    FT_Library& library = freeTypeSlot();
    // The library is created on first use; because closeFonts nulls the slot, a later call creates
    // it again.
    if (!library && FT_Init_FreeType(&library) != 0) throw std::runtime_error("Cannot start FreeType");
    return library;
}

}  // namespace

// Sizes below 1 become 1, so sizes 0 and -5 share the size-1 entry. A font that fails to open
// throws and leaves no cache entry.
TTF_Font* openFont(const std::string& path, int pixelSize) {
    ensureTtf();
    pixelSize = std::max(1, pixelSize);
    auto key = std::make_pair(path, pixelSize);
    auto it = cache().find(key);
    if (it != cache().end()) return it->second.font;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) throw std::runtime_error("Cannot open font " + path + ": " + TTF_GetError());
    // operator[] creates the entry with no advance table; glyphAdvances adds one later.
    cache()[key].font = font;
    return font;
}

void closeFonts() {
    for (auto& [key, face] : cache()) {
        // Each table is destroyed before its font, since it holds that font's pointer. Its
        // FreeType face is also released here, before the library below is freed.
        face.advances.reset();
        TTF_CloseFont(face.font);
    }
    cache().clear();
    if (FT_Library& library = freeTypeSlot()) {
        FT_Done_FreeType(library);
        library = nullptr;
    }
    if (TTF_WasInit()) TTF_Quit();
}

std::string fontFaceName(const std::string& path) {
    TTF_Font* f = openFont(path, 12);
    std::string family = TTF_FontFaceFamilyName(f) ? TTF_FontFaceFamilyName(f) : "";
    std::string style = TTF_FontFaceStyleName(f) ? TTF_FontFaceStyleName(f) : "";
    // The style is added unless it is empty or "Regular": family "Sans" with style "Bold" gives
    // "Sans Bold".
    if (!style.empty() && style != "Regular") family += " " + style;
    return family;
}

// Splits the text on '\n'. The width is the widest line; the height is the number of lines times
// the line skip. "ab\n" counts two lines, and its empty second line adds height but no width.
TextSize measureText(const std::string& path, double size, const std::string& text) {
    // The size is rounded to whole pixels, so 11.5 opens the 12-pixel font.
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

// The characters come from outside (a pasted or stored name), so beyond
// ASCII the tables are keyed with the per-process hash, and each is emptied
// when it grows past a bound instead of growing with every text ever shown.
struct GlyphAdvances::Tables {
    // INT32_MIN marks an entry that has not been measured yet in the flat ASCII arrays.
    static constexpr char32_t ASCII = 128;
    static constexpr std::int32_t UNKNOWN = INT32_MIN;
    // Each map is cleared once it holds 65536 entries.
    static constexpr std::size_t MOST_ENTRIES = 1 << 16;

    TTF_Font* ttf = nullptr;
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
    hb_buffer_t* buffer = nullptr;
    hb_feature_t kerning{};

    std::array<std::int32_t, ASCII> asciiAdvance;
    // 128 * 128 = 16384 pair slots, indexed as a * 128 + b.
    std::vector<std::int32_t> asciiPair = std::vector<std::int32_t>(ASCII * ASCII, UNKNOWN);
    std::array<std::int32_t, ASCII> asciiReach;
    std::unordered_map<std::uint64_t, std::int32_t, haxe::KeyedIntHash> advance, pair, reach;

    Tables() {
        asciiAdvance.fill(UNKNOWN);
        asciiReach.fill(UNKNOWN);
    }

    // The advance of a run of characters set as SDL_ttf sets a line.
    std::int32_t shapedWidth(const std::uint32_t* text, unsigned count) {
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf32(buffer, text, static_cast<int>(count), 0, static_cast<int>(count));
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, HB_SCRIPT_UNKNOWN);
        hb_shape(font, buffer, &kerning, 1);
        unsigned glyphs = 0;
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &glyphs);
        std::int32_t width = 0;
        for (unsigned i = 0; i < glyphs; ++i) width += pos[i].x_advance;
        return width;
    }

    template <class Measure>
    static std::int32_t remembered(std::unordered_map<std::uint64_t, std::int32_t, haxe::KeyedIntHash>& table,
                                   std::uint64_t key, const Measure& measure) {
        auto it = table.find(key);
        if (it != table.end()) return it->second;
        const std::int32_t value = measure();
        // The whole table is dropped when it is full, before the insert, so a table holds at most
        // MOST_ENTRIES entries.
        if (table.size() >= MOST_ENTRIES) table.clear();
        table.emplace(key, value);
        return value;
    }

    std::int32_t advanceOf(char32_t c) {
        auto measure = [&] {
            const std::uint32_t one = c;
            return shapedWidth(&one, 1);
        };
        if (c < ASCII) {
            std::int32_t& slot = asciiAdvance[c];
            if (slot == UNKNOWN) slot = measure();
            return slot;
        }
        return remembered(advance, c, measure);
    }

    std::int32_t pairOf(char32_t a, char32_t b) {
        auto measure = [&] {
            const std::uint32_t two[2] = {a, b};
            // The pair's kerning is what shaping the two characters together adds to their
            // separate advances: a shaped width of 20 against advances of 11 and 10 gives -1.
            return shapedWidth(two, 2) - advanceOf(a) - advanceOf(b);
        };
        if (a < ASCII && b < ASCII) {
            std::int32_t& slot = asciiPair[a * ASCII + b];
            if (slot == UNKNOWN) slot = measure();
            return slot;
        }
        // The key puts the first character in the high 32 bits and the second in the low 32 bits.
        return remembered(pair, (std::uint64_t(a) << 32) | b, measure);
    }

    std::int32_t reachOf(char32_t c) {
        auto measure = [&] {
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            if (TTF_GlyphMetrics32(ttf, c, &minx, &maxx, &miny, &maxy, &advance) != 0) return 0;
            // How far the glyph's ink reaches left of its origin. It is 0 when the glyph has no
            // overhang or its metrics cannot be read.
            return std::max(0, -minx);
        };
        if (c < ASCII) {
            std::int32_t& slot = asciiReach[c];
            if (slot == UNKNOWN) slot = measure();
            return slot;
        }
        return remembered(reach, c, measure);
    }
};

GlyphAdvances::GlyphAdvances(const std::string& path, int pixelSize, TTF_Font* ttf) : t_(std::make_unique<Tables>()) {
    t_->ttf = ttf;
    if (FT_New_Face(freeType(), path.c_str(), 0, &t_->face) != 0) {
        throw std::runtime_error("Cannot open font " + path + " for layout");
    }
    // As TTF_OpenFont sizes its face: the size in points at 72 dpi.
    FT_Set_Char_Size(t_->face, 0, static_cast<FT_F26Dot6>(pixelSize) * 64, 0, 0);
    t_->font = hb_ft_font_create_referenced(t_->face);
    // Hinted advances, as SDL_ttf loads its glyphs with the face's hinting.
    int target = FT_LOAD_TARGET_NORMAL;
    // Maps SDL_ttf's hinting mode to the matching FreeType load target.
    switch (TTF_GetFontHinting(ttf)) {
        case TTF_HINTING_LIGHT:
        case TTF_HINTING_LIGHT_SUBPIXEL: target = FT_LOAD_TARGET_LIGHT; break;
        case TTF_HINTING_MONO: target = FT_LOAD_TARGET_MONO; break;
        case TTF_HINTING_NONE: target = FT_LOAD_NO_HINTING; break;
        default: break;
    }
    hb_ft_font_set_load_flags(t_->font, FT_LOAD_DEFAULT | target);
    t_->buffer = hb_buffer_create();
    t_->kerning.tag = HB_TAG('k', 'e', 'r', 'n');
    // Kerning is turned on or off to match the SDL_ttf font's setting when the table is built.
    t_->kerning.value = TTF_GetFontKerning(ttf) ? 1 : 0;
    t_->kerning.start = HB_FEATURE_GLOBAL_START;
    t_->kerning.end = HB_FEATURE_GLOBAL_END;
}

GlyphAdvances::~GlyphAdvances() {
    hb_buffer_destroy(t_->buffer);
    // The buffer and the HarfBuzz font go first, then the face they use.
    hb_font_destroy(t_->font);  // lets go of its reference to the face
    FT_Done_Face(t_->face);
}

std::int32_t GlyphAdvances::step(char32_t c, char32_t next) {
    std::int32_t s = t_->advanceOf(c);
    // A next character of 0 means the line ends here, so no kerning is added.
    if (next != 0) s += t_->pairOf(c, next);
    return s;
}

int GlyphAdvances::leftReach(char32_t c) { return t_->reachOf(c); }

GlyphAdvances& glyphAdvances(const std::string& path, int pixelSize) {
    pixelSize = std::max(1, pixelSize);
    // Opening the font first clamps the size the same way openFont does and makes sure the cache
    // entry exists. A table is then built at most once per entry.
    TTF_Font* font = openFont(path, pixelSize);
    OpenFace& face = cache()[std::make_pair(path, pixelSize)];
    if (!face.advances) face.advances = std::make_unique<GlyphAdvances>(path, pixelSize, font);
    return *face.advances;
}

}  // namespace platform::backend
