/*
 * Sends every key through keyText. A key with a text form lives as a field of the dictionary
 * object, and any other key lives in the object hash, so set, get, exists and remove always
 * consult the same store for the same key. iterator gathers the values of both stores.
 */
#include "tarn/utils/Dictionary.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace tarn::utils {

Dictionary::Dictionary() : dictionary(haxe::Dynamic::object()), hash(std::make_shared<::utils::ObjectHash>()) {}

Dictionary::~Dictionary() = default;

std::optional<std::string> Dictionary::keyText(const haxe::Dynamic& key) {
    if (key.isString()) return key.asString();
    if (key.isInt()) return std::to_string(key.asInt());
    if (key.isFloat()) {
        double v = key.asFloat();
        // A whole float is the integer it equals ("5", never "5.0" or "-0").
        if (std::trunc(v) == v && v >= -2147483648.0 && v <= 2147483647.0) {
            return std::to_string(static_cast<long long>(v));
        }
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.10g", v);
        return std::string(buffer);
    }
    // A key of any other kind makes each caller use the object hash instead.
    return std::nullopt;
}

::utils::ValueIterator Dictionary::iterator() const {
    std::vector<haxe::Dynamic> values;
    // Field names are text, so get sends them back to the dictionary object.
    for (const std::string& name : dictionary.obj().fieldNames()) values.push_back(get(name));
    for (const haxe::Dynamic& value : hash->iterator()) values.push_back(value);
    return ::utils::ValueIterator(std::move(values));
}

void Dictionary::remove(const haxe::Dynamic& key) {
    if (auto name = keyText(key)) {
        dictionary.obj().remove(*name);
    } else {
        hash->remove(key);
    }
}

void Dictionary::set(const haxe::Dynamic& key, haxe::Dynamic value) {
    if (auto name = keyText(key)) {
        dictionary.setField(*name, std::move(value));
    } else {
        hash->set(key, std::move(value));
    }
}

haxe::Dynamic Dictionary::get(const haxe::Dynamic& key) const {
    if (auto name = keyText(key)) return dictionary.field(*name);
    return hash->get(key);
}

bool Dictionary::exists(const haxe::Dynamic& key) const {
    if (auto name = keyText(key)) return dictionary.obj().has(*name);
    return hash->exists(key);
}

}  // namespace tarn::utils
