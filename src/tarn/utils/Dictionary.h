#pragma once
// A map from keys of any kind to values of any kind. Texts and numbers are
// keyed by their text (so 5, 5.0 and "5" are one key); arrays, objects and
// references by the identity of what they point at. Null and booleans are
// not keys: they throw std::invalid_argument.

#include <memory>
#include <optional>
#include <string>

#include "platform/haxe/Dynamic.h"
#include "utils/ObjectHash.h"
#include "utils/ValueIterator.h"

namespace tarn::utils {

class Dictionary {
public:
    Dictionary();
    virtual ~Dictionary();

    // Values under text and number keys, one field per key text.
    haxe::Dynamic dictionary;
    // Values under object keys.
    std::shared_ptr<::utils::ObjectHash> hash;

    // A snapshot of every value: text and number keys first, in the order
    // their fields were made, then object keys.
    virtual ::utils::ValueIterator iterator() const;
    virtual void remove(const haxe::Dynamic& key);
    virtual void set(const haxe::Dynamic& key, haxe::Dynamic value);
    // The stored value, or null.
    virtual haxe::Dynamic get(const haxe::Dynamic& key) const;
    virtual bool exists(const haxe::Dynamic& key) const;

    // The field name of a text or number key: the text itself, an integer's
    // decimal digits, a float's "%.10g" (a whole float in the integer range
    // as the integer's digits). Null for any other key.
    static std::optional<std::string> keyText(const haxe::Dynamic& key);
};

}  // namespace tarn::utils
