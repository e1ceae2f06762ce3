#pragma once
// The game's configuration store: a lazily made singleton that turns the
// file's elements into entries.

#include <memory>

#include "utils/BaseConfig.h"

namespace utils {

class CustomConfig : public BaseConfig {
public:
    static constexpr const char* CLASS_PATH = "utils.CustomConfig";

    // The one store of the process; the first call makes it.
    static std::shared_ptr<CustomConfig> get_instance();
    // Test hook: forget the singleton so the next get_instance starts afresh.
    static void dropInstance();

    // Stores every element child of the root under its attribute id (an
    // element without one has no key and is skipped), then calls onParse.
    void onStartParsing() override;

    const char* classPath() const override { return CLASS_PATH; }

    static std::shared_ptr<CustomConfig> instance;
};

}  // namespace utils
