#pragma once
// Runs part of a test as an ordinary user. Tests usually run as root, where
// permission bits stop nothing, so a folder without search permission would
// not be out of reach at all. As root, the real and effective ids change and
// the saved id stays root, so the destructor can go back; without root the
// process already is an ordinary user and nothing changes.

#include <grp.h>
#include <unistd.h>

#include <exception>
#include <stdexcept>
#include <vector>

namespace skitter_test {

class OtherUser {
public:
    // 65534 is "nobody"; pick an id without a passwd entry to have no home
    // folder either. `groups` are the user's supplementary groups.
    explicit OtherUser(uid_t uid = 65534, gid_t gid = 65534, const std::vector<gid_t>& groups = {}) {
        if (::geteuid() != 0) return;
        int count = ::getgroups(0, nullptr);
        groups_.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
        if (count > 0 && ::getgroups(count, groups_.data()) < 0) throw std::runtime_error("getgroups failed");
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setresgid(gid, gid, 0) != 0 ||
            ::setresuid(uid, uid, 0) != 0) {
            restore();
            throw std::runtime_error("cannot switch to another user");
        }
        switched_ = true;
    }
    ~OtherUser() {
        if (switched_) restore();
    }
    OtherUser(const OtherUser&) = delete;
    OtherUser& operator=(const OtherUser&) = delete;

    // True when the ids changed (the tests run as root).
    bool switched() const { return switched_; }

private:
    std::vector<gid_t> groups_;
    bool switched_ = false;

    void restore() {
        // The user id first: only root may set the groups back.
        if (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0 || ::setgroups(groups_.size(), groups_.data()) != 0) {
            std::terminate();  // carrying on as the wrong user would spoil every later test
        }
    }
};

}  // namespace skitter_test
