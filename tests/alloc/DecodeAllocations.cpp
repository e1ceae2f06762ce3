// What the store's reader and writer really do. Every operator new of this
// program is counted, and every container identity the writer asks for,
// which is why it is a program of its own: the counting touches no other
// test.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/flash/net/StoreFormat.h"
#include "support/DeepRecords.h"
#include "support/NameRecords.h"
#include "support/ReferenceRecords.h"

namespace {

bool counting = false;
std::size_t requested = 0;  // bytes asked for while counting, whether freed or not

template <class F>
std::size_t allocatedBy(F&& work) {
    requested = 0;
    counting = true;
    work();
    counting = false;
    return requested;
}

std::size_t measure(const std::string& text, bool& decoded) {
    return allocatedBy([&] { decoded = flash::net::StoreFormat::decode(text).has_value(); });
}

using flash::net::StoreFormat;

// The bound the decoder promises for an N-byte text: its budget, a small
// multiple of N plus a constant, and the fixed allowance of missing elements
// (what a vector frees when it grows may be counted again here, hence the
// factor two).
std::size_t bound(std::size_t n) {
    return 2 * (StoreFormat::BUDGET_PER_BYTE * n + StoreFormat::BUDGET_BASE +
                2 * sizeof(haxe::Dynamic) * StoreFormat::MAX_MISSING_ELEMENTS);
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// A record as the game writes it after `rows` names were stored in each table,
// all of them the one name given in its stored (escaped) form.
std::string gameRecord(int rows, const std::string& escapedName = "a%20rather%20long%20name") {
    std::string text = "oy12:scoreclassiczy15:maxscoreclassici40y13:scoreadvancedzy16:maxscoreadvancedi41230"
                       "y11:counthearthi3y12:displayStatez";
    text += "y18:classicScoresTableaay7:Skitteri15hay4:Birdi10hay2:HDi5h";
    // text 10; Skitter, Bird and HD are 7 to 9
    text += "ay" + std::to_string(escapedName.size()) + ":" + escapedName + "i9h";
    text += repeat("aR10i7h", rows);
    text += "hy19:advancedScoresTableaaR7i30000haR8i20000haR9i10000h";
    text += repeat("aR10i12345h", rows);
    text += "hg";
    return text;
}

}  // namespace

// The link sends the library's calls of haxe::Dynamic::identity() here
// (-Wl,--wrap), to be counted.
std::size_t identities = 0;
extern "C" std::uintptr_t __real__ZNK4haxe7Dynamic8identityEv(const haxe::Dynamic* self);
extern "C" std::uintptr_t __wrap__ZNK4haxe7Dynamic8identityEv(const haxe::Dynamic* self) {
    ++identities;
    return __real__ZNK4haxe7Dynamic8identityEv(self);
}

void* operator new(std::size_t n) {
    if (counting) requested += n;
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

TEST(DecodeAllocations, AmplifyingTextsAreDamagedWithoutGrowingTheirMemory) {
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"thirty runs of 2^20 missing elements", "oy1:xa" + repeat("au1048576h", 30) + "hg"},
        {"one run far beyond the budget", "au999999999999h"},
        {"many runs in one array", "a" + repeat("u1000000", 1000) + "h"},
        {"missing elements one by one past the allowance", "a" + std::string(StoreFormat::MAX_MISSING_ELEMENTS + 1, 'n') + "h"},
    };
    for (const Case& c : cases) {
        bool decoded = true;
        std::size_t bytes = measure(c.text, decoded);
        EXPECT_FALSE(decoded) << c.what;
        EXPECT_LE(bytes, bound(c.text.size())) << c.what;
    }
}

// A text read again through "R" shares the first copy: a hundred thousand
// references to a 100 kB text cost their slots, not ten gigabytes.
TEST(DecodeAllocations, ReferencesToALongTextCostTheirSlotsOnly) {
    struct Case {
        const char* what;
        std::string text;
    };
    const std::string longText = std::string(100000, 'x');
    const std::vector<Case> cases = {
        {"copies of a long text", "ay100000:" + longText + repeat("R0", 100000) + "h"},
        {"a long text as field name and value", "oy100000:" + longText + repeat("R0R0", 50000) + "R0g"},
        {"a long text as the name of many objects", "ay100000:" + longText + repeat("oR0zg", 20000) + "h"},
    };
    for (const Case& c : cases) {
        bool decoded = false;
        std::size_t bytes = measure(c.text, decoded);
        EXPECT_TRUE(decoded) << c.what;
        EXPECT_LE(bytes, bound(c.text.size()) / 2) << c.what;
    }
    // Long texts as names again and again, written out twice too.
    for (skitter_test::NameShape shape : skitter_test::allNameShapes()) {
        const std::string text = skitter_test::nameRecord(shape, std::size_t(1) << 20).text;
        bool decoded = false;
        std::size_t bytes = measure(text, decoded);
        EXPECT_TRUE(decoded) << skitter_test::nameShapeLabel(shape);
        EXPECT_LE(bytes, bound(text.size()) / 2) << skitter_test::nameShapeLabel(shape);
    }
}

TEST(DecodeAllocations, WhatTheGameWritesFitsWithinTheBudget) {
    // A name as long as the name field takes, every character escaped.
    std::string longest;
    for (int i = 0; i < 1000; ++i) longest += "%21";
    for (const auto& [rows, name] : std::vector<std::pair<int, std::string>>{
             {0, "a%20rather%20long%20name"}, {10, "a%20rather%20long%20name"}, {5000, "a%20rather%20long%20name"},
             {5000, longest}}) {
        const std::string text = gameRecord(rows, name);
        bool decoded = false;
        std::size_t bytes = measure(text, decoded);
        EXPECT_TRUE(decoded) << rows << " rows of a " << name.size() << "-character name";
        // Within the budget itself, even counting what was freed on the way.
        EXPECT_LE(bytes, bound(text.size()) / 2) << rows << " rows of a " << name.size() << "-character name";
    }
}

TEST(DecodeAllocations, DenseTextsStayWithinTheBound) {
    struct Case {
        const char* what;
        std::string text;
    };
    std::string fields = "o";
    for (int i = 0; i < 50000; ++i) fields += "y6:k" + std::to_string(10000 + i).substr(1) + "z";
    fields += "g";
    const std::vector<Case> cases = {
        {"one-letter elements", "a" + std::string(1000000, 'z') + "h"},
        {"empty arrays", "a" + repeat("ah", 500000) + "h"},
        {"many distinct fields", fields},
        {"one field set again and again", "oy1:az" + repeat("R0z", 300000) + "g"},
        {"deep nesting", repeat("a", 200) + repeat("h", 200)},
    };
    for (const Case& c : cases) {
        bool decoded = false;
        std::size_t bytes = measure(c.text, decoded);
        EXPECT_TRUE(decoded) << c.what;
        EXPECT_LE(bytes, bound(c.text.size())) << c.what;
    }
}

// A 2 MB text and a million references to it, as a field the game writes
// back and as a high-score name: writing the record back asks for a few times
// the record's size, and the cell's text form, cut at 16 kB, for a few times
// that, not for the two terabytes of copies it stands for.
TEST(ReferenceAllocations, WritingAndShowingCostInProportionToTheText) {
    using skitter_test::ReferencesAt;
    for (ReferencesAt where : {ReferencesAt::ExtraField, ReferencesAt::NameCell}) {
        const std::string text = skitter_test::referencesRecord(where, std::size_t(4) << 20);
        const auto value = StoreFormat::decode(text);
        ASSERT_TRUE(value.has_value());
        std::size_t written = 0;
        const std::size_t writing = allocatedBy([&] { written = StoreFormat::encode(*value).size(); });
        EXPECT_EQ(written, text.size());
        EXPECT_LE(writing, 6 * text.size());  // the text grown by doubling, and the tables

        const haxe::Dynamic cell = where == ReferencesAt::ExtraField ? value->field("extra")
                                                                     : value->field("classicScoresTable")[0][0];
        const std::size_t showing = allocatedBy([&] { EXPECT_EQ(cell.toString(16384).size(), 16384u); });
        EXPECT_LE(showing, 4 * 16384u);
    }
}

// A record of empty containers nested as deep as the format allows: written
// back byte for byte, asking each container for its identity (the check for
// a value that contains itself) once, not once for each container above it
// as well, and allocating a few times its size. Walking every open container
// for each container written made the save of a 4 MB file take seconds.
TEST(WriterCost, DeepRecordsAreWrittenAtTheCostOfTheirContainers) {
    using skitter_test::DeepFill;
    for (DeepFill fill : {DeepFill::EmptyObjects, DeepFill::EmptyArrays}) {
        const auto record = skitter_test::deepRecord(fill, std::size_t(256) << 10);
        const auto value = StoreFormat::decode(record.text);
        ASSERT_TRUE(value.has_value()) << skitter_test::deepFillLabel(fill);
        std::string written;
        identities = 0;
        const std::size_t writing = allocatedBy([&] { written = StoreFormat::encode(*value); });
        EXPECT_TRUE(written == record.text) << skitter_test::deepFillLabel(fill) << ": written back otherwise";
        EXPECT_GE(identities, record.containers) << "the writer's identity lookups are no longer counted";
        EXPECT_LE(identities, 2 * record.containers) << skitter_test::deepFillLabel(fill);
        EXPECT_LE(writing, 6 * record.text.size()) << skitter_test::deepFillLabel(fill);
    }
}
