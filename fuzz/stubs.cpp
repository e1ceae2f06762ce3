// The little of flash::Lib that the fuzzed stores reach: the package identity.
// The real Lib.cpp pulls in the window and the frame loop, which no fuzz
// target needs. Left empty, the store falls back to the game's own names.
#include "platform/flash/Lib.h"

namespace flash {

namespace {
Lib::PackageIdentity identity;
}

void Lib::setPackage(const std::string& company, const std::string& file, const std::string& package,
                     const std::string& version) {
    identity = {company, file, package, version};
}

const Lib::PackageIdentity& Lib::package() { return identity; }

}  // namespace flash
