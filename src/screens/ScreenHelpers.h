#pragma once
// What the game-over panel, the high-score screen and their builders share:
// a tile's size as the layout formulas read it, the display container their
// text fields join, and safe reads of the stored score rows.

#include <cstddef>

#include "platform/aze/display/TileLayer.h"
#include "platform/haxe/Dynamic.h"
#include "screens/LabelRecipe.h"

namespace com::quillonworks::tumblewing::screens {

// A tile's width and height: its frame's size times its own scale.
inline double tileW(const aze::display::TileSprite& t) { return t.size.width * t._scaleX; }
inline double tileH(const aze::display::TileSprite& t) { return t.size.height * t._scaleY; }

// The container that holds the tile layer's view (the game controller).
inline flash::display::DisplayObjectContainer* viewParent(const aze::display::TileSprite& t) {
    return t.layer && t.layer->view ? t.layer->view->parent() : nullptr;
}

// The label recipe's values for a screen field that joins the container of
// the reference tile's layer view; callers add placement and text.
inline LabelSpec screenLabel(const aze::display::TileSprite& reference, double size, unsigned color, double width,
                             double height, unsigned glowColor, double glowSize) {
    LabelSpec spec;
    spec.parent = viewParent(reference);
    spec.size = size;
    spec.color = color;
    spec.width = width;
    spec.height = height;
    spec.glowColor = glowColor;
    spec.glowSize = glowSize;
    return spec;
}

// Cell `col` of row `row` (0-based) of a score table; null when the table,
// the row or the cell is missing, so a damaged record shows blanks instead
// of ending the game.
inline haxe::Dynamic scoreCell(const haxe::Dynamic& table, std::size_t row, std::size_t col) {
    if (!table.isArray() || row >= table.length()) return nullptr;
    const haxe::Dynamic& r = table[row];
    if (!r.isArray() || col >= r.length()) return nullptr;
    return r[col];
}

// An integer score against a row's score: only a number compares at all;
// a missing or non-numeric score is never exceeded, undercut or equalled.
inline bool scoreAbove(int score, const haxe::Dynamic& cell) { return cell.isNumber() && score > cell.asFloat(); }
inline bool scoreBelow(int score, const haxe::Dynamic& cell) { return cell.isNumber() && score < cell.asFloat(); }
inline bool scoreEquals(int score, const haxe::Dynamic& cell) { return cell.isNumber() && score == cell.asFloat(); }

}  // namespace com::quillonworks::tumblewing::screens
