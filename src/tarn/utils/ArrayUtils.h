#pragma once
// Helpers over untyped arrays (haxe::Dynamic arrays, shared by reference, so
// the in-place operations change the caller's array).
//
// Where an element is compared with a value: a number element equals a number
// of the same value, a text element equals a value whose text form is that
// text, null equals only null, and anything else only itself.

#include <memory>
#include <string>

#include "platform/haxe/Dynamic.h"
#include "utils/ObjectHash.h"

namespace tarn::utils {

class ArrayUtils {
public:
    // Empties the array in place.
    static void clear(const haxe::Dynamic& array);
    // An identity map from records {key, val}: each val under its key, a later
    // record replacing an earlier one with the same key.
    static std::shared_ptr<::utils::ObjectHash> hashify(const haxe::Dynamic& array);
    static bool inArray(const haxe::Dynamic& array, const haxe::Dynamic& value);
    // A new array: the old contents with value at index (first for an index
    // of 0 or less, last for one at or past the end). The given array loses
    // the elements before the cut: it keeps only those that followed it.
    static haxe::Dynamic insertIntoArray(int index, const haxe::Dynamic& value, const haxe::Dynamic& array);
    // insertIntoArray with its arguments in one array: [index, value, array].
    static haxe::Dynamic insertIntoVector(const haxe::Dynamic& args);
    // Removes the first element equal to value, or every one when all is
    // true; returns the same array.
    static haxe::Dynamic removeFromArray(const haxe::Dynamic& array, const haxe::Dynamic& value, bool all = false);
    // A new array with the same elements in random order.
    static haxe::Dynamic shuffle(const haxe::Dynamic& array);
    // A random element (not its index); null for an empty array. The first
    // and last elements are half as likely as the others.
    static haxe::Dynamic getRandomIndex(const haxe::Dynamic& array);
    // The elements' texts joined by glue ("null" for a null element).
    static std::string implode(const haxe::Dynamic& array, const std::string& glue);
    // Removes the element at index in place (negative counts from the end,
    // past the end removes nothing); returns the same array.
    static haxe::Dynamic removeIndex(const haxe::Dynamic& array, int index);
    // A new array sharing the same elements.
    static haxe::Dynamic cloneArray(const haxe::Dynamic& array);

    // The element comparison described above.
    static bool elementEquals(const haxe::Dynamic& element, const haxe::Dynamic& value);
};

}  // namespace tarn::utils
