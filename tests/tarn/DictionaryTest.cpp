/*
 * These tests fix how Dictionary keys values: numbers and texts share an entry when their text
 * forms agree, while objects are keys by identity, including through a base-class view. Its
 * iterator is a snapshot of values, with text keys first. The tests for ObjectHash check that it
 * stores only an object's address as its id, so a map entry never keeps its key alive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/haxe/Dynamic.h"
#include "tarn/utils/Dictionary.h"
#include "utils/ObjectHash.h"

namespace {

using haxe::Dynamic;
using tarn::utils::Dictionary;
using utils::ObjectHash;

// Drains the iterator, collecting each value's text form. The iterator is left at its end, and the
// check after the call relies on that.
std::vector<std::string> texts(utils::ValueIterator& it) {
    std::vector<std::string> out;
    while (it.hasNext()) out.push_back(it.next().toString());
    return out;
}

TEST(Dictionary, TextAndNumberKeysShareOneEntryPerText) {
    struct Case {
        Dynamic stored;
        std::vector<Dynamic> sameKey;
        std::vector<Dynamic> otherKey;
    };
    // Texts are not parsed as numbers: "05" and " 5" miss the entry stored under "5". The stored
    // sum 0.1 + 0.2 matches 0.3, so its text form is short enough for the two to agree. 1e20 is
    // written "1e+20", and -0.0 is written "0".
    const std::vector<Case> cases = {
        {"5", {5, 5.0}, {5.5, "05", " 5"}},
        {-3, {"-3", -3.0}, {3}},
        {0.1 + 0.2, {0.3, "0.3"}, {0.31}},
        {1e20, {"1e+20"}, {"1e20"}},
        {2.5, {"2.5"}, {2, 3}},
        {-0.0, {0, "0"}, {"-0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored under " + c.stored.toString() + " (" + *Dictionary::keyText(c.stored) + ")");
        Dictionary d;
        d.set(c.stored, "value");
        for (const Dynamic& key : c.sameKey) {
            EXPECT_TRUE(d.exists(key)) << key.toString();
            EXPECT_EQ(d.get(key), Dynamic("value")) << key.toString();
        }
        for (const Dynamic& key : c.otherKey) EXPECT_FALSE(d.exists(key)) << key.toString();
        // Removing through a different form of the same key, such as 5 for "5", removes the entry.
        d.remove(c.sameKey.front());
        EXPECT_FALSE(d.exists(c.stored));
    }
}

TEST(Dictionary, ObjectKeysAreComparedByIdentity) {
    Dictionary d;
    Dynamic a = Dynamic::array({1, 2});
    Dynamic b = Dynamic::array({1, 2});
    Dynamic sameAsA = a;
    d.set(a, "a");
    d.set(b, "b");
    EXPECT_EQ(d.get(sameAsA), Dynamic("a"));
    EXPECT_EQ(d.get(b), Dynamic("b"));
    // sameAsA is a copy of a, so this replaces a's value and the entry count stays at 2.
    d.set(sameAsA, "a again");
    EXPECT_EQ(d.iterator().values().size(), 2u);

    // A base-class view of an object is the same key as the object itself.
    struct Left {
        virtual ~Left() = default;
        int l = 0;
    };
    struct Right {
        virtual ~Right() = default;
        int r = 0;
    };
    struct Both : Left, Right {};
    auto both = std::make_shared<Both>();
    d.set(Dynamic::ref(both), "both");
    // The Right view points at the Right part of the object, not its start, yet the lookup still
    // finds the entry stored through Both.
    EXPECT_EQ(d.get(Dynamic::ref(std::shared_ptr<Right>(both))), Dynamic("both"));

    Dynamic record = Dynamic::object();
    EXPECT_EQ(d.get(record), Dynamic());
    EXPECT_FALSE(d.exists(record));
    d.remove(record);  // nothing to remove: no effect
    // Three entries remain (a, b and both). A failed get or a remove on a missing key adds
    // nothing.
    EXPECT_EQ(d.iterator().values().size(), 3u);
}

TEST(Dictionary, IteratorIsASnapshotOfValuesTextKeysFirst) {
    Dictionary d;
    EXPECT_FALSE(d.iterator().hasNext());
    Dynamic object = Dynamic::object();
    d.set(object, "by object");
    d.set("b", "by text b");
    d.set(1, "by number");
    d.set("a", "shared");
    d.set("c", "shared");
    d.set("b", "replaced");
    // Values are captured here. The later set of "late" and the removal of "a" do not show in it,
    // so "shared" still appears twice. Text keys keep the place of their first set, so b comes
    // first with its replaced value.
    auto it = d.iterator();
    d.set("late", "not seen");
    d.remove("a");
    EXPECT_EQ(texts(it), (std::vector<std::string>{"replaced", "by number", "shared", "shared", "by object"}));
    // Past the end, next yields null rather than throwing.
    EXPECT_EQ(it.next(), Dynamic());
}

TEST(Dictionary, KeysWithoutTextOrIdentityAreRejected) {
    Dictionary d;
    // Null and boolean keys have neither a text form nor an identity, so they throw.
    EXPECT_THROW(d.set(Dynamic(), 1), std::invalid_argument);
    EXPECT_THROW(d.get(true), std::invalid_argument);
}

TEST(ObjectHash, KeepsOnlyTheIdentityNumberOfItsKeys) {
    ObjectHash hash;
    auto owner = std::make_shared<int>(42);
    std::weak_ptr<int> watch = owner;
    Dynamic key = Dynamic::ref(owner);
    std::uintptr_t id = hash.getID(key);
    // The id is the raw address of the pointed-to object.
    EXPECT_EQ(id, reinterpret_cast<std::uintptr_t>(owner.get()));
    hash.set(key, "v");
    key = Dynamic();
    owner.reset();
    EXPECT_TRUE(watch.expired()) << "the map must not keep its key alive";
    EXPECT_EQ(hash.hash.count(id), 1u);
    // The key is gone but the entry stays under its id. nextObjectID stays 0 because no counter is
    // used.
    EXPECT_EQ(ObjectHash::nextObjectID, 0);
}

TEST(ObjectHash, SetGetRemoveExists) {
    ObjectHash hash;
    Dynamic a = Dynamic::object();
    Dynamic b = Dynamic::object();
    hash.set(a, 1);
    hash.set(b, 1);
    hash.set(a, 2);
    EXPECT_EQ(hash.get(a), Dynamic(2));
    EXPECT_EQ(hash.iterator().values().size(), 2u);
    hash.remove(a);
    // A second remove of the same key is harmless.
    hash.remove(a);
    EXPECT_FALSE(hash.exists(a));
    EXPECT_EQ(hash.get(a), Dynamic());
    EXPECT_TRUE(hash.exists(b));
    EXPECT_THROW(hash.set("text", 1), std::invalid_argument);
}

}  // namespace
