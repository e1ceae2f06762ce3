#pragma once
// A private per-user data folder for one test: XDG_DATA_HOME points at a
// fresh temporary folder while the object lives, and goes back afterwards.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace skitter_test {

class TempDataHome {
public:
    explicit TempDataHome(const std::string& prefix = "skitter-data") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        root_ = pattern;
        if (const char* old = getenv("XDG_DATA_HOME")) {
            hadOld_ = true;
            old_ = old;
        }
        setenv("XDG_DATA_HOME", root_.c_str(), 1);
    }
    ~TempDataHome() {
        if (hadOld_) {
            setenv("XDG_DATA_HOME", old_.c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempDataHome(const TempDataHome&) = delete;
    TempDataHome& operator=(const TempDataHome&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // Where the game keeps its store file.
    std::filesystem::path storeFolder() const { return root_ / "Build" / "SkitterBirdHD"; }

private:
    std::filesystem::path root_;
    bool hadOld_ = false;
    std::string old_;
};

}  // namespace skitter_test
