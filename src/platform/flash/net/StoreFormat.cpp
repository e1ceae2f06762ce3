#include "platform/flash/net/StoreFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/flash/errors/Error.h"
#include "platform/haxe/KeyedHash.h"

namespace flash::net {

using haxe::Dynamic;
using haxe::DynamicArray;
using haxe::DynamicObject;
using haxe::SharedText;

namespace {

// What the decoder charges, in bytes. Vectors grow by doubling, so a slot
// may hold up to twice its size until the vector is full.
constexpr std::size_t kSlotCost = 2 * sizeof(Dynamic);                // an element of an array
constexpr std::size_t kContainerCost = 64;                            // an array or object and its control block
constexpr std::size_t kFieldCost = 2 * sizeof(DynamicObject::Field)   // a field of an object
                                   + 4 * sizeof(std::uint64_t);       // and its share of the name index
constexpr std::size_t kTextCost = 64 + 2 * sizeof(SharedText);        // a text's storage and its number
constexpr std::size_t kLongTextCost = 64;                             // a long text's entry among the distinct ones
// Texts longer than this are kept once per distinct content (see Reader).
constexpr std::size_t kLongText = haxe::DynamicObject::SHORT_NAME;

// The bound promised in the header: each form the writer produces pays for
// itself at BUDGET_PER_BYTE. A one-letter element ("z") is a slot; an empty
// array or object in an array ("ah", "og") a container and a slot; a field
// ("R0z") at least three bytes; a text ("y0:" and its characters) in an
// array its storage and a slot, and a long one its entry too.
static_assert(kSlotCost <= StoreFormat::BUDGET_PER_BYTE);
static_assert(kContainerCost + kSlotCost <= 2 * StoreFormat::BUDGET_PER_BYTE);
static_assert(kFieldCost <= 3 * StoreFormat::BUDGET_PER_BYTE);
static_assert(kTextCost + kSlotCost <= 3 * StoreFormat::BUDGET_PER_BYTE);
static_assert(kTextCost + kLongTextCost + kSlotCost <= (kLongText + 4) * StoreFormat::BUDGET_PER_BYTE);
static_assert(sizeof(haxe::TextStorage) + 16 <= 64, "a storage and its control block outgrew their charge");

// ---------------------------------------------------------------- encoding

bool keptAsIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}

void appendEscaped(std::string& out, const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    for (unsigned char c : text) {
        if (keptAsIs(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
}

std::size_t escapedLength(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) n += keptAsIs(c) ? 1 : 3;
    return n;
}

std::string shortestDouble(double v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// The containers being written, outermost first, to refuse a value that
// contains itself. A container is found among them in a step or two, so the
// check costs the same at any depth: walking them all made writing a deeply
// nested record cost its containers times its depth. Open addressing in a
// table more than twice the deepest nesting allowed, so it never fills; the
// innermost container leaves first, which returns the table to exactly its
// state before that container came in, so clearing its slot is removal.
class OpenContainers {
public:
    // Where `id` lies when it is open, else the free slot it would take.
    std::size_t slotFor(std::uintptr_t id) const {
        std::size_t i = static_cast<std::size_t>((id >> 4) * 0x9E3779B97F4A7C15ull >> (64 - kSlotBits));
        while (slots_[i] != 0 && slots_[i] != id) i = (i + 1) & (kSlots - 1);
        return i;
    }
    bool holds(std::size_t slot) const { return slots_[slot] != 0; }
    std::size_t depth() const { return depth_; }
    void enter(std::size_t slot, std::uintptr_t id) {
        slots_[slot] = id;
        entered_[depth_++] = static_cast<std::uint16_t>(slot);
    }
    void leaveInnermost() { slots_[entered_[--depth_]] = 0; }

private:
    static constexpr int kSlotBits = 10;
    static constexpr std::size_t kSlots = std::size_t(1) << kSlotBits;
    static_assert(kSlots > 2 * StoreFormat::MAX_DEPTH);
    std::array<std::uintptr_t, kSlots> slots_{};  // 0 is a free slot: no container lies at 0
    std::array<std::uint16_t, StoreFormat::MAX_DEPTH> entered_{};
    std::size_t depth_ = 0;
};

class Writer {
public:
    std::string out;

    void value(const Dynamic& v) {
        switch (v.kind()) {
            case Dynamic::Kind::Null: out += 'n'; break;
            case Dynamic::Kind::Bool: out += v.asBool() ? 't' : 'f'; break;
            case Dynamic::Kind::Int: {
                int i = v.asInt();
                if (i == 0) {
                    out += 'z';
                } else {
                    out += 'i';
                    out += std::to_string(i);
                }
                break;
            }
            case Dynamic::Kind::Float: {
                double d = v.asFloat();
                if (std::isnan(d)) {
                    out += 'k';
                } else if (std::isinf(d)) {
                    out += d > 0 ? 'p' : 'm';
                } else {
                    out += 'd';
                    out += shortestDouble(d);
                }
                break;
            }
            case Dynamic::Kind::String: text(v.asString()); break;
            case Dynamic::Kind::Array: array(v); break;
            case Dynamic::Kind::Object: object(v); break;
            case Dynamic::Kind::Ref: throw errors::Error("A SharedObject cannot store a reference to an object");
        }
    }

private:
    // Texts are numbered by content, but a storage already seen is found by
    // its address: a text shared by many values (a name read back through
    // many references) is hashed once, not once per copy. Both tables hold
    // the value's own texts, which outlive the writer.
    std::unordered_map<std::string_view, std::size_t, haxe::KeyedStringHash> texts_;
    std::unordered_map<const std::string*, std::size_t> storages_;
    OpenContainers open_;
    std::size_t missing_ = 0;

    // `s` is the text's own storage (a SharedText's target), not a copy.
    void text(const std::string& s) {
        auto seen = storages_.find(&s);
        if (seen != storages_.end()) {
            reference(seen->second);
            return;
        }
        auto [found, isNew] = texts_.try_emplace(s, texts_.size());
        storages_.emplace(&s, found->second);
        if (!isNew) {
            reference(found->second);
            return;
        }
        out += 'y';
        out += std::to_string(escapedLength(s));
        out += ':';
        appendEscaped(out, s);
    }

    void reference(std::size_t number) {
        out += 'R';
        out += std::to_string(number);
    }

    void enter(const Dynamic& v) {
        const std::uintptr_t id = v.identity();
        const std::size_t slot = open_.slotFor(id);
        if (open_.holds(slot)) throw errors::Error("A SharedObject cannot store a value that contains itself");
        if (open_.depth() >= static_cast<std::size_t>(StoreFormat::MAX_DEPTH)) {
            throw errors::Error("A SharedObject cannot store values nested more than " +
                                std::to_string(StoreFormat::MAX_DEPTH) + " deep");
        }
        open_.enter(slot, id);
    }

    void array(const Dynamic& v) {
        enter(v);
        out += 'a';
        std::size_t nulls = 0;
        auto flushNulls = [&] {
            missing_ += nulls;
            if (missing_ > StoreFormat::MAX_MISSING_ELEMENTS) {
                throw errors::Error("A SharedObject cannot store more than " +
                                    std::to_string(StoreFormat::MAX_MISSING_ELEMENTS) + " missing array elements");
            }
            if (nulls == 1) {
                out += 'n';
            } else if (nulls > 1) {
                out += 'u';
                out += std::to_string(nulls);
            }
            nulls = 0;
        };
        for (const Dynamic& e : v.arr()) {
            if (e.isNull()) {
                ++nulls;
                continue;
            }
            flushNulls();
            value(e);
        }
        flushNulls();
        out += 'h';
        open_.leaveInnermost();
    }

    void object(const Dynamic& v) {
        enter(v);
        out += 'o';
        for (const auto& [name, field] : v.obj().fields()) {
            text(*name);
            value(field);
        }
        out += 'g';
        open_.leaveInnermost();
    }
};

// ---------------------------------------------------------------- decoding

struct Damaged {};

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string unescapeText(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            // A "%" without two hex digits stands for itself, like any other character.
            out += c;
        }
    }
    return out;
}

// Texts compared by content, through the hash their storage keeps.
struct TextContentHash {
    using is_transparent = void;
    std::size_t operator()(const SharedText& text) const { return static_cast<std::size_t>(text->hash()); }
    std::size_t operator()(std::string_view text) const { return static_cast<std::size_t>(haxe::textHash(text)); }
};
struct TextContentEqual {
    using is_transparent = void;
    bool operator()(const SharedText& a, const SharedText& b) const { return a == b || *a == *b; }
    bool operator()(std::string_view a, const SharedText& b) const { return a == *b; }
    bool operator()(const SharedText& a, std::string_view b) const { return *a == b; }
};

class Reader {
public:
    explicit Reader(std::string_view text)
        : s_(text),
          budget_(text.size() < (std::numeric_limits<std::size_t>::max() - StoreFormat::BUDGET_BASE) /
                                    StoreFormat::BUDGET_PER_BYTE
                      ? text.size() * StoreFormat::BUDGET_PER_BYTE + StoreFormat::BUDGET_BASE
                      : std::numeric_limits<std::size_t>::max()) {}

    Dynamic value(int depth) {
        char c = next();
        switch (c) {
            case 'n': return Dynamic();
            case 'z': return Dynamic(0);
            case 't': return Dynamic(true);
            case 'f': return Dynamic(false);
            case 'k': return Dynamic(std::numeric_limits<double>::quiet_NaN());
            case 'p': return Dynamic(std::numeric_limits<double>::infinity());
            case 'm': return Dynamic(-std::numeric_limits<double>::infinity());
            case 'i': {
                std::int64_t v = digits();
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) throw Damaged{};
                return Dynamic(static_cast<int>(v));
            }
            case 'd': return Dynamic(floating());
            case 'y': return Dynamic(text());
            case 'R': return Dynamic(backReference());
            case 'a': return array(depth + 1);
            case 'o': return object(depth + 1);
            default: throw Damaged{};
        }
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;
    std::size_t budget_;
    std::size_t missingLeft_ = StoreFormat::MAX_MISSING_ELEMENTS;
    std::vector<SharedText> texts_;  // by number, for "R"
    // One storage per distinct long text: a long text written out twice is
    // read into its first copy's storage, so equal long names are one
    // storage, which an object recognises without reading it. (Short ones it
    // compares at once, for less than this table would cost.)
    std::unordered_set<SharedText, TextContentHash, TextContentEqual> longTexts_;

    void charge(std::size_t bytes) {
        if (bytes > budget_) throw Damaged{};
        budget_ -= bytes;
    }

    void takeMissing(std::size_t count) {
        if (count > missingLeft_) throw Damaged{};
        missingLeft_ -= count;
    }

    char next() {
        if (pos_ >= s_.size()) throw Damaged{};
        return s_[pos_++];
    }
    char peek() const {
        if (pos_ >= s_.size()) throw Damaged{};
        return s_[pos_];
    }

    // An optional leading "-" and decimal digits, up to the first other
    // character; no digits read as 0. Saturates far beyond any valid value so
    // that a long run of digits cannot overflow.
    std::int64_t digits() {
        bool negative = false;
        if (pos_ < s_.size() && s_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        std::int64_t v = 0;
        constexpr std::int64_t cap = std::int64_t(1) << 40;
        while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
            if (v < cap) v = v * 10 + (s_[pos_] - '0');
            ++pos_;
        }
        return negative ? -v : v;
    }

    double floating() {
        std::size_t start = pos_;
        auto isNumberChar = [](char c) {
            return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
        };
        while (pos_ < s_.size() && isNumberChar(s_[pos_])) ++pos_;
        std::string_view number = s_.substr(start, pos_ - start);
        // from_chars takes no leading "+" but is free of the C locale.
        if (!number.empty() && number[0] == '+') number.remove_prefix(1);
        double v = 0;
        auto res = std::from_chars(number.data(), number.data() + number.size(), v);
        if (res.ec != std::errc() || res.ptr == number.data()) throw Damaged{};
        return v;
    }

    SharedText text() {
        std::int64_t length = digits();
        if (length < 0 || pos_ >= s_.size() || s_[pos_] != ':') throw Damaged{};
        ++pos_;
        if (static_cast<std::uint64_t>(length) > s_.size() - pos_) throw Damaged{};
        // Decoding never lengthens a text, so this step holds no more than
        // the input; what is kept is charged by the decoded length.
        std::string decoded = unescapeText(s_.substr(pos_, static_cast<std::size_t>(length)));
        pos_ += static_cast<std::size_t>(length);
        if (decoded.size() <= kLongText) {
            charge(kTextCost + decoded.size());
            texts_.push_back(haxe::makeText(std::move(decoded)));
            return texts_.back();
        }
        auto known = longTexts_.find(std::string_view(decoded));
        if (known == longTexts_.end()) {
            charge(kTextCost + kLongTextCost + decoded.size());
            known = longTexts_.insert(haxe::makeText(std::move(decoded))).first;
        } else {
            charge(kTextCost);
        }
        texts_.push_back(*known);
        return texts_.back();
    }

    SharedText backReference() {
        std::int64_t index = digits();
        if (index < 0 || static_cast<std::uint64_t>(index) >= texts_.size()) throw Damaged{};
        return texts_[static_cast<std::size_t>(index)];
    }

    Dynamic array(int depth) {
        if (depth > StoreFormat::MAX_DEPTH) throw Damaged{};
        charge(kContainerCost);
        DynamicArray items;
        for (;;) {
            char c = peek();
            if (c == 'h') {
                ++pos_;
                return Dynamic::array(std::move(items));
            }
            if (c == 'u' || c == 'n') {
                ++pos_;
                std::int64_t count = c == 'n' ? 1 : digits();
                if (count < 0) throw Damaged{};
                takeMissing(static_cast<std::size_t>(count));
                items.resize(items.size() + static_cast<std::size_t>(count));
                continue;
            }
            charge(kSlotCost);
            items.push_back(value(depth));
        }
    }

    // A name given twice keeps its first place and takes the later value, as
    // setting the field twice does.
    Dynamic object(int depth) {
        if (depth > StoreFormat::MAX_DEPTH) throw Damaged{};
        charge(kContainerCost);
        Dynamic result = Dynamic::object();
        DynamicObject& fields = result.obj();
        for (;;) {
            char c = next();
            if (c == 'g') return result;
            SharedText name;
            if (c == 'y') {
                name = text();
            } else if (c == 'R') {
                name = backReference();
            } else {
                throw Damaged{};
            }
            Dynamic v = value(depth);
            if (Dynamic* known = fields.find(name)) {
                *known = std::move(v);
            } else {
                charge(kFieldCost);
                fields.set(std::move(name), std::move(v));
            }
        }
    }
};

}  // namespace

std::string StoreFormat::encode(const Dynamic& value) {
    Writer w;
    w.value(value);
    return std::move(w.out);
}

std::optional<Dynamic> StoreFormat::decode(std::string_view text) {
    try {
        Reader r(text);
        return r.value(0);
    } catch (const Damaged&) {
        return std::nullopt;
    }
}

}  // namespace flash::net
