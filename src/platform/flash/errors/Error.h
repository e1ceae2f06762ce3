#pragma once
// The framework's own error class. Other failures of the game are plain
// exceptions carrying their message text (see GameError).

#include <stdexcept>
#include <string>

namespace flash::errors {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message = "") : std::runtime_error(message) {}
    std::string message() const { return what(); }
};

}  // namespace flash::errors
