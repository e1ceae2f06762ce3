#pragma once

#include <memory>
#include <string>

namespace flash::display {

// Where the root display object came from; the game starts with no URL.
struct LoaderInfo {
    std::string url;
    static std::shared_ptr<LoaderInfo> create(const void* loader = nullptr) {
        (void)loader;
        return std::make_shared<LoaderInfo>();
    }
};

}  // namespace flash::display
