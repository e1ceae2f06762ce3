// Feeds arbitrary bytes to the save-file decoder. Whatever it accepts and
// re-encodes within the file's size cap must decode again, under the budget
// of the re-encoded text's own length, to an equal value that encodes the
// same way: a save the game reads and writes back is never refused or reset
// at the next start, and never drifts. Its text form, cut as the high-score
// cells cut it, stays within the bound and begins with any shorter cut. Every
// object's names are distinct, and each is found again, through its own
// storage, through a copy of its bytes and through the bytes alone. The
// checks cost in proportion to the input, so the run's time goes to the
// decoder and the encoder.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "platform/flash/errors/Error.h"
#include "platform/flash/net/StoreFormat.h"

using flash::net::StoreFormat;
using haxe::Dynamic;

namespace {

using haxe::TextStorage;

// The checks cost in proportion to the input, as decoding does: a long text
// named or stored again and again (one storage, read once) is not read again
// at each use. Equal long texts are told apart from unequal ones by their
// kept hashes, and a pair of storages found equal once is remembered.
class Checks {
public:
    // Equal as stored values: same kinds, same texts and numbers (NaN equal
    // to NaN), arrays and objects element by element and field by field in
    // order.
    bool sameValue(const Dynamic& a, const Dynamic& b) {
        if (a.kind() != b.kind()) return false;
        switch (a.kind()) {
            case Dynamic::Kind::Float: {
                const double x = a.asFloat(), y = b.asFloat();
                return (x != x && y != y) || (x == y && std::signbit(x) == std::signbit(y));
            }
            case Dynamic::Kind::String: return sameText(*a.sharedText(), *b.sharedText());
            case Dynamic::Kind::Array: {
                if (a.length() != b.length()) return false;
                for (std::size_t i = 0; i < a.length(); ++i) {
                    if (!sameValue(a[i], b[i])) return false;
                }
                return true;
            }
            case Dynamic::Kind::Object: {
                const auto& fa = a.obj().fields();
                const auto& fb = b.obj().fields();
                if (fa.size() != fb.size()) return false;
                for (std::size_t i = 0; i < fa.size(); ++i) {
                    if (!sameText(*fa[i].first, *fb[i].first) || !sameValue(fa[i].second, fb[i].second)) return false;
                }
                return true;
            }
            default: return a == b;
        }
    }

    // Whether every object in the value holds distinct names, each found
    // again through its own storage, and through a copy of its bytes and
    // through the bytes alone. Those two read the whole name, so a long name
    // is asked for them in the first object that holds its storage; a later
    // object holding the same storage asks for it through the storage.
    bool namesFoundAgain(const Dynamic& v) {
        if (v.isArray()) {
            for (const Dynamic& e : v.arr()) {
                if (!namesFoundAgain(e)) return false;
            }
            return true;
        }
        if (!v.isObject()) return true;
        const haxe::DynamicObject& o = v.obj();
        for (const auto& [name, field] : o.fields()) {
            const Dynamic* own = o.find(name);
            if (own != &field) return false;
            if (name->size() <= haxe::DynamicObject::SHORT_NAME || askedByBytes_.insert(name.get()).second) {
                if (o.find(haxe::makeText(*name)) != own || o.find(std::string_view(*name)) != own) return false;
            }
            if (!namesFoundAgain(field)) return false;
        }
        return true;
    }

private:
    std::unordered_set<const TextStorage*> askedByBytes_;
    std::set<std::pair<const TextStorage*, const TextStorage*>> equalPairs_;

    bool sameText(const TextStorage& a, const TextStorage& b) {
        if (&a == &b) return true;
        if (a.size() != b.size()) return false;
        if (a.size() <= haxe::DynamicObject::SHORT_NAME) return a == b;
        if (a.hash() != b.hash()) return false;
        if (equalPairs_.count({&a, &b}) != 0) return true;
        if (a != b) return false;
        equalPairs_.insert({&a, &b});
        return true;
    }
};

// The store file's size cap (StoreFile::MAX_SIZE), without linking the file code.
constexpr std::size_t kMaxFileSize = std::size_t(4) << 20;
// The high-score cells' bound, and a shorter one that may cut a character.
constexpr std::size_t kCellBytes = 16384;
constexpr std::size_t kShortBytes = 61;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto value = StoreFormat::decode(text);
    if (!value) return 0;

    Checks checks;
    if (!checks.namesFoundAgain(*value)) {
        std::fprintf(stderr, "an object's name finds another field, or none\n");
        std::abort();
    }

    const std::string cell = value->toString(kCellBytes);
    const std::string shortCell = value->toString(kShortBytes);
    if (cell.size() > kCellBytes || shortCell.size() > kShortBytes || cell.compare(0, shortCell.size(), shortCell) != 0) {
        std::fprintf(stderr, "bounded text forms disagree:\n  %s\n  %s\n", shortCell.c_str(), cell.substr(0, 200).c_str());
        std::abort();
    }

    std::string once;
    try {
        once = StoreFormat::encode(*value);
    } catch (const flash::errors::Error& e) {
        std::fprintf(stderr, "a decoded value cannot be encoded: %s\n", e.what());
        std::abort();
    }
    if (once.size() > kMaxFileSize) return 0;  // never written: the flush fails instead
    auto again = StoreFormat::decode(once);
    if (!again) {
        std::fprintf(stderr, "re-encoded record does not decode: %s\n", once.c_str());
        std::abort();
    }
    if (!checks.sameValue(*value, *again)) {
        std::fprintf(stderr, "re-encoded record decodes to another value: %s\n", once.c_str());
        std::abort();
    }
    const std::string twice = StoreFormat::encode(*again);
    if (twice != once) {
        std::fprintf(stderr, "round trip drifts:\n  %s\n  %s\n", once.c_str(), twice.c_str());
        std::abort();
    }
    return 0;
}
