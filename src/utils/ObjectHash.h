#pragma once
// A map keyed by object identity, never by content. Only the identity number
// is kept: an entry does not hold its key alive.

#include <cstdint>
#include <map>

#include "platform/haxe/Dynamic.h"
#include "utils/ValueIterator.h"

namespace utils {

class ObjectHash {
public:
    ObjectHash();
    virtual ~ObjectHash();

    std::map<std::uintptr_t, haxe::Dynamic> hash;
    static int nextObjectID;

    virtual void set(const haxe::Dynamic& key, haxe::Dynamic value);
    virtual void remove(const haxe::Dynamic& key);
    // The stored values (not the keys), in identity-number order.
    virtual ValueIterator iterator() const;
    // The address of the object the key refers to. Keys are arrays, objects
    // or references; anything else has no identity and throws
    // std::invalid_argument.
    virtual std::uintptr_t getID(const haxe::Dynamic& key) const;
    // The stored value, or null.
    virtual haxe::Dynamic get(const haxe::Dynamic& key) const;
    virtual bool exists(const haxe::Dynamic& key) const;
};

}  // namespace utils
