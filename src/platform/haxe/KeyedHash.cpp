#include "platform/haxe/KeyedHash.h"

#include <sys/random.h>

#include <cstring>
#include <random>

namespace haxe {

namespace {

struct Key {
    std::uint64_t k0 = 0, k1 = 0;
};

Key drawKey() {
    Key key;
    std::uint64_t words[2] = {0, 0};
    // getrandom blocks only before the kernel's pool is first seeded, long
    // before a game starts; random_device is the fallback where it is missing.
    if (::getrandom(words, sizeof words, 0) != static_cast<ssize_t>(sizeof words)) {
        std::random_device device;
        for (auto& w : words) w = (std::uint64_t(device()) << 32) ^ device();
    }
    key.k0 = words[0];
    key.k1 = words[1];
    return key;
}

const Key& processKey() {
    static const Key key = drawKey();
    return key;
}

constexpr std::uint64_t rotl(std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

struct State {
    std::uint64_t v0, v1, v2, v3;
    void round() {
        v0 += v1;
        v1 = rotl(v1, 13);
        v1 ^= v0;
        v0 = rotl(v0, 32);
        v2 += v3;
        v3 = rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = rotl(v1, 17);
        v1 ^= v2;
        v2 = rotl(v2, 32);
    }
    void absorb(std::uint64_t m) {
        v3 ^= m;
        round();  // one compression round: SipHash-1-3
        v0 ^= m;
    }
};

}  // namespace

std::uint64_t keyedHash(const void* data, std::size_t size) {
    const Key& key = processKey();
    State s{key.k0 ^ 0x736f6d6570736575ULL, key.k1 ^ 0x646f72616e646f6dULL, key.k0 ^ 0x6c7967656e657261ULL,
            key.k1 ^ 0x7465646279746573ULL};
    const auto* bytes = static_cast<const unsigned char*>(data);
    const std::size_t whole = size & ~std::size_t(7);
    for (std::size_t i = 0; i < whole; i += 8) {
        std::uint64_t m;
        std::memcpy(&m, bytes + i, 8);  // little-endian machines; the value only has to be stable per process
        s.absorb(m);
    }
    std::uint64_t last = std::uint64_t(size & 0xFF) << 56;
    for (std::size_t i = whole; i < size; ++i) last |= std::uint64_t(bytes[i]) << (8 * (i - whole));
    s.absorb(last);
    s.v2 ^= 0xFF;
    s.round();
    s.round();
    s.round();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

}  // namespace haxe
