/*
 * Implements ArrayUtils on the backing vector of a Dynamic array. The in-place operations work
 * through arr() and so change the caller's array, while shuffle, insertIntoArray's result and
 * cloneArray build new arrays. A local splice gives the shared clamping rules, and drawPosition
 * gives the random positions for shuffle and getRandomIndex. elementEquals is the one comparison
 * that inArray and removeFromArray use.
 */
#include "tarn/utils/ArrayUtils.h"

#include <algorithm>
#include <cstddef>

#include "tarn/utils/MathUtils.h"

namespace tarn::utils {

using haxe::Dynamic;
using haxe::DynamicArray;

namespace {

// The array's splice: a negative position counts back from the end (and stops
// at the front); a negative count or a position past the end takes nothing.
DynamicArray splice(DynamicArray& items, long position, long count) {
    long length = static_cast<long>(items.size());
    if (position < 0) position = std::max(0L, length + position);
    if (position > length) position = length;
    // Example: with length 5, position -2 becomes 3, and a count of 4 clamps to 2, so elements 3
    // and 4 are removed and returned.
    count = std::clamp(count, 0L, length - position);
    auto first = items.begin() + position;
    DynamicArray removed(first, first + count);
    items.erase(first, first + count);
    return removed;
}

// A draw over positions 0 .. count - 1, rounded half up, as getRandomIndex does.
long drawPosition(std::size_t count) {
    // For a count of 0 the draw runs from 0 to -1 and can return -1. shuffle never draws on an
    // empty array, and getRandomIndex clamps the result and checks it against the bounds.
    return static_cast<long>(MathUtils::randomNumBetween(0, static_cast<double>(count) - 1));
}

}  // namespace

bool ArrayUtils::elementEquals(const Dynamic& element, const Dynamic& value) {
    // Null is settled first, so no later branch ever sees a null on either side.
    if (element.isNull() || value.isNull()) return element.isNull() && value.isNull();
    if (element.isNumber()) return value.isNumber() && element.asFloat() == value.asFloat();
    // The value is compared by its text form, so a value of any kind matches a text element when
    // it prints as that text.
    if (element.isString()) return value.toString() == element.asString();
    if (element.isBool()) return value.isBool() && element.asBool() == value.asBool();
    // Arrays, objects and other references match only a value of the same kind that has the same
    // identity.
    return element.kind() == value.kind() && element.identity() == value.identity();
}

void ArrayUtils::clear(const Dynamic& array) {
    DynamicArray& items = array.arr();
    splice(items, 0, static_cast<long>(items.size()));
}

std::shared_ptr<::utils::ObjectHash> ArrayUtils::hashify(const Dynamic& array) {
    auto map = std::make_shared<::utils::ObjectHash>();
    for (const Dynamic& record : array.arr()) map->set(record.field("key"), record.field("val"));
    return map;
}

bool ArrayUtils::inArray(const Dynamic& array, const Dynamic& value) {
    const DynamicArray& items = array.arr();
    return std::any_of(items.begin(), items.end(), [&](const Dynamic& e) { return elementEquals(e, value); });
}

Dynamic ArrayUtils::insertIntoArray(int index, const Dynamic& value, const Dynamic& array) {
    // The count clamps to 0..length. Example: index 2 on [a,b,c,d] takes [a,b], builds
    // [a,b,v,c,d], and leaves the caller's array as [c,d].
    DynamicArray head = splice(array.arr(), 0, index);
    head.push_back(value);
    const DynamicArray& rest = array.arr();
    head.insert(head.end(), rest.begin(), rest.end());
    return Dynamic::array(std::move(head));
}

Dynamic ArrayUtils::insertIntoVector(const Dynamic& args) {
    return insertIntoArray(args[0].asInt(), args[1], args[2]);
}

Dynamic ArrayUtils::removeFromArray(const Dynamic& array, const Dynamic& value, bool all) {
    DynamicArray& items = array.arr();
    auto matches = [&](const Dynamic& e) { return elementEquals(e, value); };
    if (all) {
        items.erase(std::remove_if(items.begin(), items.end(), matches), items.end());
    } else {
        auto it = std::find_if(items.begin(), items.end(), matches);
        if (it != items.end()) items.erase(it);
    }
    return array;
}

Dynamic ArrayUtils::shuffle(const Dynamic& array) {
    DynamicArray work = array.arr();
    DynamicArray result;
    result.reserve(work.size());
    while (!work.empty()) {
        long k = drawPosition(work.size());
        result.push_back(work[k]);
        // The last element fills the hole, so the draw stays over a packed range.
        work[k] = work.back();
        work.pop_back();
    }
    return Dynamic::array(std::move(result));
}

Dynamic ArrayUtils::getRandomIndex(const Dynamic& array) {
    const DynamicArray& items = array.arr();
    long k = drawPosition(items.size());
    // A negative draw, which only an empty array can produce, clamps to 0. The bounds check then
    // returns null.
    std::size_t position = k > 0 ? static_cast<std::size_t>(k) : 0;
    return position < items.size() ? items[position] : Dynamic();
}

std::string ArrayUtils::implode(const Dynamic& array, const std::string& glue) {
    std::string out;
    bool first = true;
    for (const Dynamic& e : array.arr()) {
        // The glue goes before every element except the first, so one element gives no glue and an
        // empty array gives "".
        if (!first) out += glue;
        first = false;
        out += e.toString();
    }
    return out;
}

Dynamic ArrayUtils::removeIndex(const Dynamic& array, int index) {
    // Example on 5 elements: -1 removes the last element, -6 counts back past the front to 0 and
    // removes the first, and 5 or more removes nothing.
    splice(array.arr(), index, 1);
    return array;
}

Dynamic ArrayUtils::cloneArray(const Dynamic& array) { return Dynamic::array(array.arr()); }

}  // namespace tarn::utils
