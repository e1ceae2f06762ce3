/*
 * Stores values in a map keyed by the number getID takes from haxe::Dynamic::identity. set,
 * remove, get and exists each call getID first, so a key without identity throws before the map is
 * touched. iterator copies the values out, in identity-number order, into a ValueIterator.
 */
#include "utils/ObjectHash.h"

#include <stdexcept>

namespace utils {

int ObjectHash::nextObjectID = 0;

ObjectHash::ObjectHash() = default;
ObjectHash::~ObjectHash() = default;

void ObjectHash::set(const haxe::Dynamic& key, haxe::Dynamic value) { hash[getID(key)] = std::move(value); }

void ObjectHash::remove(const haxe::Dynamic& key) { hash.erase(getID(key)); }

ValueIterator ObjectHash::iterator() const {
    std::vector<haxe::Dynamic> values;
    values.reserve(hash.size());
    for (const auto& entry : hash) values.push_back(entry.second);
    return ValueIterator(std::move(values));
}

std::uintptr_t ObjectHash::getID(const haxe::Dynamic& key) const {
    std::uintptr_t id = key.identity();
    // Plain values all share identity 0: letting them in would make every
    // such key the same entry.
    if (id == 0) throw std::invalid_argument("ObjectHash key is not an object: " + key.toString());
    return id;
}

haxe::Dynamic ObjectHash::get(const haxe::Dynamic& key) const {
    auto it = hash.find(getID(key));
    // A missing key gives a default-constructed Dynamic and adds no entry, unlike hash[...] would.
    return it == hash.end() ? haxe::Dynamic() : it->second;
}

bool ObjectHash::exists(const haxe::Dynamic& key) const { return hash.count(getID(key)) != 0; }

}  // namespace utils
