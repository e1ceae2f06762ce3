/*
 * These tests pin down how ArrayUtils treats Dynamic arrays: insertion builds a new array and cuts
 * the caller's, matching goes by number, text form or identity, removal follows splice rules, and
 * there are cloning, joining and hashing of key/val records. The random helpers are also checked
 * for the shares they produce. Each random test reseeds haxe::Math first, so its counts repeat
 * from run to run. Observed shares are compared with expected ones within 0.02.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/haxe/Dynamic.h"
#include "platform/haxe/Math.h"
#include "tarn/utils/ArrayUtils.h"

namespace {

using haxe::Dynamic;
using tarn::utils::ArrayUtils;

// With 100000 draws, a share of 1/3 has a standard deviation near sqrt(0.222 / 100000) ≈ 0.0015,
// so the 0.02 bound leaves a wide margin.
constexpr int DRAWS = 100000;

TEST(ArrayUtils, InsertionCutsTheCallersArray) {
    struct Case {
        int index;
        std::vector<const char*> before;
        const char* result;
        const char* callerKeeps;
    };
    // The caller's array keeps only the elements from the insertion point on. Index 1 on [a,b,c]
    // gives [a,x,b,c] and leaves [b,c]. A negative index acts as 0, and an index at or past the
    // end appends and leaves the caller's array empty.
    const std::vector<Case> cases = {
        {1, {"a", "b", "c"}, "[a,x,b,c]", "[b,c]"},
        {0, {"a", "b"}, "[x,a,b]", "[a,b]"},
        {-3, {"a"}, "[x,a]", "[a]"},
        {2, {"a", "b"}, "[a,b,x]", "[]"},
        {9, {"a"}, "[a,x]", "[]"},
        {0, {}, "[x]", "[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index));
        Dynamic array = Dynamic::array();
        for (const char* e : c.before) array.push(e);
        Dynamic result = ArrayUtils::insertIntoArray(c.index, "x", array);
        EXPECT_EQ(result.toString(), c.result);
        EXPECT_EQ(array.toString(), c.callerKeeps);
        // The result is always a fresh array, even when nothing is cut from the caller's.
        EXPECT_NE(result.identity(), array.identity());
    }
}

TEST(ArrayUtils, InsertIntoVectorTakesPositionValueArray) {
    // The particle kit's way: it keeps the returned list.
    Dynamic list = Dynamic::array({"first", "last"});
    Dynamic value = Dynamic::object();
    // The argument is one array of position, value and list. The list is cut the same way, so
    // position 1 on [first,last] leaves [last].
    Dynamic result = ArrayUtils::insertIntoVector(Dynamic::array({1, value, list}));
    ASSERT_EQ(result.length(), 3u);
    EXPECT_EQ(result[1].identity(), value.identity());
    EXPECT_EQ(list.toString(), "[last]");
    // A fractional-typed position such as 1.0 counts as index 1.
    EXPECT_EQ(ArrayUtils::insertIntoVector(Dynamic::array({1.0, "y", Dynamic::array({"a", "b"})})).toString(),
              "[a,y,b]");
}

TEST(ArrayUtils, ElementEquality) {
    Dynamic object = Dynamic::object();
    Dynamic list = Dynamic::array({1});
    // The elements mix a number, plain text, numeric text, an object, an array, null and true, so
    // each matching rule has its own element to hit.
    Dynamic array = Dynamic::array({2, "text", "3", object, list, Dynamic(), true});
    struct Case {
        Dynamic value;
        bool found;
    };
    // The number 3 finds the text "3" because a text element compares against the value's text
    // form. A fresh object or array with the same content misses because those match by identity.
    // Null finds only the null element.
    const std::vector<Case> cases = {
        {2, true},          {2.0, true},         {"2", false},  // a number element wants a number
        {"text", true},     {"TEXT", false},     {3, true},     // a text element wants the same text form
        {3.0, true},        {object, true},      {Dynamic::object(), false},
        {list, true},       {Dynamic::array({1}), false},       {Dynamic(), true},
        {"null", false},    {true, true},        {false, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ArrayUtils::inArray(array, c.value), c.found) << c.value.toString();
    EXPECT_FALSE(ArrayUtils::inArray(Dynamic::array(), Dynamic()));
    // The text "null" is not the same as a null value.
    EXPECT_FALSE(ArrayUtils::inArray(Dynamic::array({"null"}), Dynamic()));
}

TEST(ArrayUtils, RemoveFromArray) {
    Dynamic array = Dynamic::array({1, "a", "a", 2, "a"});
    // The array is changed in place and returned. Without the flag, only the first match goes, so
    // one "a" of three is removed.
    EXPECT_EQ(ArrayUtils::removeFromArray(array, "a").identity(), array.identity());
    EXPECT_EQ(array.toString(), "[1,a,2,a]");
    ArrayUtils::removeFromArray(array, "a", true);
    EXPECT_EQ(array.toString(), "[1,2]");
    ArrayUtils::removeFromArray(array, "missing", true);
    // The number 2.0 removes the element 2, by the number rule of inArray.
    ArrayUtils::removeFromArray(array, 2.0);
    EXPECT_EQ(array.toString(), "[1]");
}

TEST(ArrayUtils, RemoveIndexFollowsTheSpliceRule) {
    struct Case {
        int index;
        const char* left;
    };
    // A negative index counts from the end, so -1 removes c. One below -length, as in -10, acts as
    // 0. The index 3 on three elements removes nothing.
    for (Case c : std::vector<Case>{{0, "[b,c]"}, {2, "[a,b]"}, {3, "[a,b,c]"}, {-1, "[a,b]"}, {-3, "[b,c]"},
                                   {-10, "[b,c]"}}) {
        Dynamic array = Dynamic::array({"a", "b", "c"});
        EXPECT_EQ(ArrayUtils::removeIndex(array, c.index).toString(), c.left) << c.index;
    }
}

TEST(ArrayUtils, ClearCloneImplode) {
    Dynamic element = Dynamic::object();
    Dynamic array = Dynamic::array({1, element});
    // The clone is shallow: its second element is the very object of the original. Clearing the
    // original leaves the clone untouched.
    Dynamic clone = ArrayUtils::cloneArray(array);
    ArrayUtils::clear(array);
    EXPECT_EQ(array.length(), 0u);
    // Clearing an already empty array has no effect.
    ArrayUtils::clear(array);
    ASSERT_EQ(clone.length(), 2u);
    EXPECT_EQ(clone[1].identity(), element.identity());

    EXPECT_EQ(ArrayUtils::implode(Dynamic::array({1, 2, 3}), ","), "1,2,3");
    EXPECT_EQ(ArrayUtils::implode(Dynamic::array({"only"}), ","), "only");
    // Each element is joined by its text form, so null becomes "null" and true becomes "true".
    EXPECT_EQ(ArrayUtils::implode(Dynamic::array({Dynamic(), 1.5, true}), "|"), "null|1.5|true");
    EXPECT_EQ(ArrayUtils::implode(Dynamic::array(), ","), "");
    EXPECT_EQ(ArrayUtils::implode(Dynamic::array({"a", "b"}), ", "), "a, b");
}

TEST(ArrayUtils, HashifyKeysByIdentityLaterRecordsWin) {
    Dynamic k1 = Dynamic::object();
    Dynamic k2 = Dynamic::object();
    auto record = [](Dynamic key, Dynamic val) {
        Dynamic r = Dynamic::object();
        r.setField("key", key);
        r.setField("val", val);
        return r;
    };
    // k1 appears twice, and its later record (3) replaces the earlier one. That leaves two
    // entries.
    auto map = ArrayUtils::hashify(Dynamic::array({record(k1, 1), record(k2, 2), record(k1, 3)}));
    EXPECT_EQ(map->get(k1), Dynamic(3));
    EXPECT_EQ(map->get(k2), Dynamic(2));
    EXPECT_EQ(map->hash.size(), 2u);
    // Keys match by identity, so a fresh empty object is not found.
    EXPECT_FALSE(map->exists(Dynamic::object()));
}

TEST(ArrayUtils, GetRandomIndexFavoursTheInnerElements) {
    haxe::Math::reseed(1234);
    Dynamic array = Dynamic::array({"a", "b", "c", "d"});
    std::map<std::string, int> counts;
    for (int i = 0; i < DRAWS; ++i) ++counts[ArrayUtils::getRandomIndex(array).asString()];
    // Ends 1 / (2 (n - 1)), inner elements 1 / (n - 1).
    EXPECT_NEAR(counts["a"] / double(DRAWS), 1.0 / 6, 0.02);
    EXPECT_NEAR(counts["b"] / double(DRAWS), 1.0 / 3, 0.02);
    EXPECT_NEAR(counts["c"] / double(DRAWS), 1.0 / 3, 0.02);
    EXPECT_NEAR(counts["d"] / double(DRAWS), 1.0 / 6, 0.02);

    // With two elements both are ends, and 1 / (2 (2 - 1)) gives one half each.
    Dynamic pair = Dynamic::array({"x", "y"});
    int xs = 0;
    for (int i = 0; i < DRAWS; ++i) xs += ArrayUtils::getRandomIndex(pair).asString() == "x";
    EXPECT_NEAR(xs / double(DRAWS), 0.5, 0.02);

    for (int i = 0; i < 100; ++i) {
        // A single element is always picked, and an empty array gives null.
        ASSERT_EQ(ArrayUtils::getRandomIndex(Dynamic::array({"one"})), Dynamic("one"));
        ASSERT_TRUE(ArrayUtils::getRandomIndex(Dynamic::array()).isNull());
    }
}

TEST(ArrayUtils, ShuffleIsAPermutationInANewArray) {
    haxe::Math::reseed(42);
    EXPECT_EQ(ArrayUtils::shuffle(Dynamic::array()).length(), 0u);
    Dynamic array = Dynamic::array({1, 2, 3, 4, 5});
    std::map<std::string, int> orders;
    // Each of the 2000 shuffles must come back as a fresh array holding exactly 1 to 5. The loop
    // also counts how many distinct orders appear.
    for (int i = 0; i < 2000; ++i) {
        Dynamic shuffled = ArrayUtils::shuffle(array);
        ASSERT_NE(shuffled.identity(), array.identity());
        std::vector<int> sorted;
        for (const Dynamic& e : shuffled.arr()) sorted.push_back(e.asInt());
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5}));
        ++orders[shuffled.toString()];
    }
    EXPECT_EQ(array.toString(), "[1,2,3,4,5]");
    // Not a fixed order: many of the 120 orders turn up.
    EXPECT_GT(orders.size(), 60u);
}

}  // namespace
