// Feeds arbitrary bytes to the save-file decoder. Whatever it accepts must
// re-encode to a text that decodes again and encodes the same way, so a save
// the game reads and writes back never drifts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/flash/net/SharedObject.h"

using flash::net::SharedObject;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto value = SharedObject::decode(text);
    if (!value) return 0;

    const std::string once = SharedObject::encode(*value);
    // The decoder's memory budget grows with the length of the text, and a
    // value may well encode shorter than the text it came from (runs of "n",
    // texts repeated in full, text after the value). Padded to the input's
    // length (the padding is text after the value, which is ignored), it
    // decodes under the same budget, and must then decode.
    const std::string padded = once + std::string(size > once.size() ? size - once.size() : 0, ' ');
    auto again = SharedObject::decode(padded);
    if (!again) {
        std::fprintf(stderr, "re-encoded record does not decode: %s\n", once.c_str());
        std::abort();
    }
    const std::string twice = SharedObject::encode(*again);
    if (twice != once) {
        std::fprintf(stderr, "round trip drifts:\n  %s\n  %s\n", once.c_str(), twice.c_str());
        std::abort();
    }
    return 0;
}
