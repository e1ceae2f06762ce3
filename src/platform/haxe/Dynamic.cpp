#include "platform/haxe/Dynamic.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/haxe/KeyedHash.h"

namespace haxe {

SharedText makeText(std::string text) { return std::make_shared<const TextStorage>(std::move(text)); }

std::uint64_t textHash(std::string_view text) {
    const std::uint64_t hash = keyedHash(text);
    return hash != 0 ? hash : 1;  // 0 marks a storage whose hash is not worked out yet
}

std::uint64_t TextStorage::hash() const {
    std::uint64_t hash = hash_.load(std::memory_order_relaxed);
    if (hash == 0) {
        hash = textHash(*this);
        hash_.store(hash, std::memory_order_relaxed);
    }
    return hash;
}

// Open addressing with linear probing over positions in fields_; at most
// half full, so a search ends after a slot or two. Each slot also keeps the
// upper half of its name's hash, so a slot of another name is passed over
// without reading that name.
struct DynamicObject::Index {
    std::vector<std::uint64_t> slots;  // hash tag << 32 | position + 1; 0 is an empty slot

    std::size_t mask() const { return slots.size() - 1; }
    static std::uint64_t tag(std::uint64_t hash) { return hash & ~std::uint64_t(0xFFFFFFFF); }
    void insert(std::uint64_t hash, std::size_t pos) {
        std::size_t i = static_cast<std::size_t>(hash) & mask();
        while (slots[i] != 0) i = (i + 1) & mask();
        slots[i] = tag(hash) | (pos + 1);
    }
};

// A name being looked up: its bytes, its storage when it has one, and its
// hash, worked out at most once per lookup and only when needed.
struct DynamicObject::Probe {
    std::string_view text;
    const TextStorage* storage = nullptr;
    mutable std::uint64_t hashValue = 0;

    std::uint64_t hash() const {
        if (hashValue == 0) hashValue = storage != nullptr ? storage->hash() : textHash(text);
        return hashValue;
    }
};

DynamicObject::DynamicObject() = default;
DynamicObject::DynamicObject(DynamicObject&&) noexcept = default;
DynamicObject& DynamicObject::operator=(DynamicObject&&) noexcept = default;
DynamicObject::~DynamicObject() = default;

DynamicObject::DynamicObject(const DynamicObject& other)
    : fields_(other.fields_), index_(other.index_ ? std::make_unique<Index>(*other.index_) : nullptr) {}

DynamicObject& DynamicObject::operator=(const DynamicObject& other) {
    if (this != &other) {
        fields_ = other.fields_;
        index_ = other.index_ ? std::make_unique<Index>(*other.index_) : nullptr;
    }
    return *this;
}

bool DynamicObject::sameName(const TextStorage& field, const Probe& name) {
    if (&field == name.storage) return true;  // one storage, one name
    if (field.size() != name.text.size()) return false;
    if (field.size() > SHORT_NAME && field.hash() != name.hash()) return false;
    return std::string_view(field) == name.text;
}

std::size_t DynamicObject::position(const Probe& name) const {
    if (!index_) {
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (sameName(*fields_[i].first, name)) return i;
        }
        return fields_.size();
    }
    const std::uint64_t hash = name.hash();
    const std::uint64_t tag = Index::tag(hash);
    const std::size_t mask = index_->mask();
    for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
        const std::uint64_t slot = index_->slots[i];
        if (slot == 0) return fields_.size();
        if (Index::tag(slot) != tag) continue;
        const std::size_t pos = static_cast<std::size_t>(slot & 0xFFFFFFFF) - 1;
        if (sameName(*fields_[pos].first, name)) return pos;
    }
}

const Dynamic* DynamicObject::find(std::string_view name) const {
    const std::size_t i = position(Probe{name});
    return i < fields_.size() ? &fields_[i].second : nullptr;
}

Dynamic* DynamicObject::find(std::string_view name) {
    return const_cast<Dynamic*>(std::as_const(*this).find(name));
}

const Dynamic* DynamicObject::find(const SharedText& name) const {
    if (!name) return find(std::string_view());  // as set stores it: the empty name
    const std::size_t i = position(Probe{*name, name.get()});
    return i < fields_.size() ? &fields_[i].second : nullptr;
}

Dynamic* DynamicObject::find(const SharedText& name) {
    return const_cast<Dynamic*>(std::as_const(*this).find(name));
}

void DynamicObject::set(std::string_view name, Dynamic value) {
    if (Dynamic* existing = find(name)) {
        *existing = std::move(value);
    } else {
        append(makeText(std::string(name)), std::move(value));
    }
}

void DynamicObject::set(SharedText name, Dynamic value) {
    if (!name) name = makeText({});
    if (Dynamic* existing = find(name)) {
        *existing = std::move(value);
    } else {
        append(std::move(name), std::move(value));
    }
}

void DynamicObject::append(SharedText name, Dynamic value) {
    fields_.emplace_back(std::move(name), std::move(value));
    if (fields_.size() <= LINEAR_SEARCH_LIMIT) return;
    if (!index_ || 2 * fields_.size() > index_->slots.size()) {
        rebuildIndex();
    } else {
        index_->insert(fields_.back().first->hash(), fields_.size() - 1);
    }
}

void DynamicObject::rebuildIndex() {
    if (fields_.size() <= LINEAR_SEARCH_LIMIT) {
        index_.reset();
        return;
    }
    if (!index_) index_ = std::make_unique<Index>();
    // A quarter to a half full: append rebuilds when it would pass a half,
    // so the slots double as the fields do.
    index_->slots.assign(std::bit_ceil(2 * fields_.size()), 0);
    for (std::size_t i = 0; i < fields_.size(); ++i) index_->insert(fields_[i].first->hash(), i);
}

bool DynamicObject::remove(std::string_view name) {
    const std::size_t i = position(Probe{name});
    if (i == fields_.size()) return false;
    fields_.erase(fields_.begin() + static_cast<std::ptrdiff_t>(i));
    // The later fields moved down one place: index them again (removal is
    // rare, and only small objects see it).
    if (index_) rebuildIndex();
    return true;
}

std::vector<std::string> DynamicObject::fieldNames() const {
    std::vector<std::string> names;
    names.reserve(fields_.size());
    for (const auto& f : fields_) names.push_back(*f.first);
    return names;
}

Dynamic::Dynamic(SharedText v) : value_(v ? std::move(v) : makeText({})) {}

Dynamic::~Dynamic() = default;

Dynamic Dynamic::array(std::initializer_list<Dynamic> items) { return array(DynamicArray(items)); }

Dynamic Dynamic::array(DynamicArray items) {
    Dynamic d;
    d.value_ = std::make_shared<DynamicArray>(std::move(items));
    return d;
}

Dynamic Dynamic::object() {
    Dynamic d;
    d.value_ = std::make_shared<DynamicObject>();
    return d;
}

bool Dynamic::asBool() const {
    switch (kind()) {
        case Kind::Bool: return std::get<bool>(value_);
        case Kind::Int: return std::get<int>(value_) != 0;
        case Kind::Float: return std::get<double>(value_) != 0.0;
        case Kind::Null: return false;
        default: return true;
    }
}

int Dynamic::asInt() const {
    switch (kind()) {
        case Kind::Int: return std::get<int>(value_);
        case Kind::Float: {
            double v = std::get<double>(value_);
            if (!std::isfinite(v)) return 0;
            // Converting a double beyond int is undefined; saturate instead.
            if (v >= 2147483647.0) return std::numeric_limits<int>::max();
            if (v <= -2147483648.0) return std::numeric_limits<int>::min();
            return static_cast<int>(std::trunc(v));
        }
        case Kind::Bool: return std::get<bool>(value_) ? 1 : 0;
        default: return 0;
    }
}

double Dynamic::asFloat() const {
    switch (kind()) {
        case Kind::Int: return std::get<int>(value_);
        case Kind::Float: return std::get<double>(value_);
        case Kind::Bool: return std::get<bool>(value_) ? 1.0 : 0.0;
        default: return 0.0;
    }
}

const std::string& Dynamic::asString() const {
    static const std::string empty;
    if (!isString()) return empty;
    return *std::get<SharedText>(value_);
}

SharedText Dynamic::sharedText() const { return isString() ? std::get<SharedText>(value_) : nullptr; }

DynamicArray& Dynamic::arr() const {
    if (!isArray()) throw std::logic_error("Dynamic value is not an array");
    return *std::get<std::shared_ptr<DynamicArray>>(value_);
}

DynamicObject& Dynamic::obj() const {
    if (!isObject()) throw std::logic_error("Dynamic value is not an object");
    return *std::get<std::shared_ptr<DynamicObject>>(value_);
}

std::shared_ptr<DynamicArray> Dynamic::arrayPtr() const {
    return isArray() ? std::get<std::shared_ptr<DynamicArray>>(value_) : nullptr;
}

std::shared_ptr<DynamicObject> Dynamic::objectPtr() const {
    return isObject() ? std::get<std::shared_ptr<DynamicObject>>(value_) : nullptr;
}

std::uintptr_t Dynamic::identity() const {
    // Read in place: copying the pointer would cost an atomic count up and
    // down, and the store's writer asks this of every container it writes.
    switch (kind()) {
        case Kind::Array:
            return reinterpret_cast<std::uintptr_t>(std::get<std::shared_ptr<DynamicArray>>(value_).get());
        case Kind::Object:
            return reinterpret_cast<std::uintptr_t>(std::get<std::shared_ptr<DynamicObject>>(value_).get());
        case Kind::Ref: return reinterpret_cast<std::uintptr_t>(std::get<DynamicRef>(value_).ptr.get());
        default: return 0;
    }
}

Dynamic Dynamic::field(const std::string& name) const {
    if (!isObject()) return Dynamic();
    const Dynamic* f = obj().find(name);
    return f ? *f : Dynamic();
}

static std::string floatText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    // Shortest form that reads back as the same double.
    char buf[40];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

std::string Dynamic::toString() const {
    std::string out;
    appendText(out, std::numeric_limits<std::size_t>::max());
    return out;
}

std::string Dynamic::toString(std::size_t maxBytes) const {
    std::string out;
    appendText(out, maxBytes);
    if (out.size() <= maxBytes) return out;
    // The walk stopped one byte or more past the bound: when that byte
    // continues a character, cut before the character's lead (three steps
    // back at most, so a text of stray continuation bytes loses no more).
    std::size_t cut = maxBytes;
    for (int step = 0; step < 3 && cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80; ++step) --cut;
    out.resize(cut);
    return out;
}

void Dynamic::appendText(std::string& out, std::size_t limit) const {
    // Each piece goes in whole while it fits, else up to one byte past the
    // bound, which tells the caller a character may have been cut.
    auto put = [&out, limit](std::string_view piece) {
        if (out.size() > limit) return;
        const std::size_t room = limit - out.size();
        out.append(piece.data(), piece.size() <= room ? piece.size() : room + 1);
    };
    if (out.size() > limit) return;
    switch (kind()) {
        case Kind::Null: put("null"); return;
        case Kind::Bool: put(std::get<bool>(value_) ? "true" : "false"); return;
        case Kind::Int: put(std::to_string(std::get<int>(value_))); return;
        case Kind::Float: put(floatText(std::get<double>(value_))); return;
        case Kind::String: put(asString()); return;
        case Kind::Array: {
            put("[");
            const auto& a = arr();
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (out.size() > limit) return;
                if (i) put(",");
                a[i].appendText(out, limit);
            }
            put("]");
            return;
        }
        case Kind::Object: {
            put("{");
            bool first = true;
            for (const auto& f : obj().fields()) {
                if (out.size() > limit) return;
                put(first ? " " : ", ");
                first = false;
                put(*f.first);
                put(" : ");
                f.second.appendText(out, limit);
            }
            put(first ? "}" : " }");
            return;
        }
        case Kind::Ref: {
            char buf[32];
            std::snprintf(buf, sizeof buf, "#%lx", static_cast<unsigned long>(identity()));
            put(buf);
            return;
        }
    }
    put("null");
}

bool operator==(const Dynamic& a, const Dynamic& b) {
    using K = Dynamic::Kind;
    if (a.isNumber() && b.isNumber()) return a.asFloat() == b.asFloat();
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case K::Null: return true;
        case K::Bool: return a.asBool() == b.asBool();
        case K::String: return a.asString() == b.asString();
        default: return a.identity() == b.identity();
    }
}

}  // namespace haxe
