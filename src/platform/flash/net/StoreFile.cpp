#include "platform/flash/net/StoreFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "platform/flash/Lib.h"
#include "platform/flash/errors/Error.h"

namespace flash::net {

namespace {

// As the kernel's own limit on links followed in one path.
constexpr int kMaxLinkHops = 40;

[[noreturn]] void fail(const std::string& what, const std::string& path, int err) {
    throw errors::Error("SharedObject: " + what + " " + path + ": " + std::strerror(err));
}

[[noreturn]] void failUnreadable(const std::string& path, const std::string& why) {
    throw errors::Error("SharedObject: cannot read " + path + ": " + why);
}

std::string megabytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

[[noreturn]] void failTooLarge(const std::string& path) {
    failUnreadable(path, "it is larger than " + megabytes(StoreFile::MAX_SIZE));
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Like "mkdir -p": creates the folder and every missing folder above it.
void makeDirectories(const std::string& folder) {
    if (folder.empty() || isDirectory(folder)) return;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        pos = folder.find('/', pos + 1);
        std::string part = folder.substr(0, pos);
        if (part.empty() || part == "/") continue;
        if (::mkdir(part.c_str(), 0777) != 0) {
            int err = errno;
            if (err != EEXIST || !isDirectory(part)) fail("cannot create folder", part, err == EEXIST ? ENOTDIR : err);
        }
    }
}

// What the symbolic link at `path` points to, or nullopt when the path is
// no link (or nothing at all).
std::optional<std::string> linkTarget(const std::string& path) {
    std::string target(256, '\0');
    for (;;) {
        ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) {
            int err = errno;
            if (err == EINVAL || err == ENOENT || err == ENOTDIR) return std::nullopt;
            fail("cannot follow", path, err);
        }
        if (static_cast<std::size_t>(n) < target.size()) {
            target.resize(static_cast<std::size_t>(n));
            return target;
        }
        target.resize(target.size() * 2);  // cut short: try again with more room
    }
}

// The file a path finally names once every symbolic link at its end is
// followed (the folders above are the kernel's business). Replacing that
// file, and not the link, keeps a store that lives elsewhere (a synced
// folder, say) where it is.
std::string finalTarget(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::optional<std::string> next = linkTarget(current);
        if (!next) return current;
        current = !next->empty() && next->front() == '/' ? *next : folderOf(current) + "/" + *next;
    }
    fail("cannot follow", path, ELOOP);
}

void writeAll(int fd, const std::string& text, const std::string& path) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("cannot write", path, errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

// A rewrite by root (sudo -E, or a root shell with the player's
// environment) must not hand the player's save to root, who alone could
// open it afterwards. Only root may give a file away; anyone may give it a
// group they belong to, so where the owner cannot be set the group still is.
void keepOwner(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
}

// Keeps the file at `target` under a second name beside it, in place of an
// earlier copy: a hard link, so owner, mode and bytes stay and it takes no
// room. A file system without hard links (vfat, exFAT) gets it moved there
// instead; the rename that follows puts the new file in its place. Best
// effort: nothing here stops the write.
void keepAsDamaged(const std::string& target) {
    const std::string copy = target + StoreFile::DAMAGED_SUFFIX;
    int err = ::link(target.c_str(), copy.c_str()) == 0 ? 0 : errno;
    if (err == EEXIST) {
        if (::unlink(copy.c_str()) != 0) return;  // a folder of that name, say
        err = ::link(target.c_str(), copy.c_str()) == 0 ? 0 : errno;
    }
    if (err == EPERM || err == EOPNOTSUPP) (void)::rename(target.c_str(), copy.c_str());
}

const char* kindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

void checkReadable(const struct stat& st, const std::string& path) {
    if (!S_ISREG(st.st_mode)) {
        failUnreadable(path, std::string("it is ") + kindOfFile(st.st_mode) + ", not a regular file");
    }
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > StoreFile::MAX_SIZE) failTooLarge(path);
}

// One open folder holding this process's lock; closing it lets go.
class FolderLock {
public:
    explicit FolderLock(int fd) : fd_(fd) {}
    ~FolderLock() { ::close(fd_); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False once the folder has been deleted: a new folder at its place
    // (or at its inode number) is not the one locked.
    bool stillThere() const {
        struct stat st {};
        return ::fstat(fd_, &st) == 0 && st.st_nlink > 0;
    }

private:
    int fd_;
};

// A lock is per open folder, and a second open of the same folder would find
// this process's own lock in its way: claims share one per folder.
std::mutex locksMutex;
std::map<std::pair<dev_t, ino_t>, std::weak_ptr<FolderLock>> heldLocks;

std::string applicationName() {
    if (!Lib::title().empty()) return Lib::title();
    return Lib::package().file.empty() ? "SkitterBirdHD" : Lib::package().file;
}

}  // namespace

std::optional<std::string> StoreFile::storageFolder() {
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        std::string homeDir = home != nullptr ? home : "";
        if (homeDir.empty()) {
            if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) homeDir = pw->pw_dir;
        }
        if (homeDir.empty()) return std::nullopt;
        base = homeDir + "/.local/share";
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    if (base == "/") base.clear();

    const Lib::PackageIdentity& id = Lib::package();
    // Before start-up names the package (tests, tools) the game's own names apply.
    const std::string company = id.company.empty() ? "Build" : id.company;
    const std::string file = id.file.empty() ? "SkitterBirdHD" : id.file;
    return base + "/" + company + "/" + file + "/";
}

void StoreFile::checkName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        throw errors::Error("SharedObject: invalid name \"" + name + "\"");
    }
}

std::string StoreFile::normaliseLocalPath(const std::string& localPath) {
    std::string out;
    std::size_t start = 0;
    while (start <= localPath.size()) {
        std::size_t end = localPath.find('/', start);
        if (end == std::string::npos) end = localPath.size();
        std::string part = localPath.substr(start, end - start);
        if (part == "..") throw errors::Error("SharedObject: invalid local path \"" + localPath + "\"");
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out += part;
        }
        start = end + 1;
    }
    return out;
}

std::optional<std::string> StoreFile::pathFor(const std::string& name, const std::string& localPath) {
    std::optional<std::string> path = storageFolder();
    if (!path) return std::nullopt;
    if (!localPath.empty()) *path += localPath + "/";
    return *path + name + ".sol";
}

std::optional<std::string> StoreFile::read(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        int err = errno;
        // ENOTDIR: a part of the folder is a file, so there is no store file
        // either; ENOENT: none yet, or a link whose target is gone.
        if (err == ENOENT || err == ENOTDIR) return std::nullopt;
        // When even the path itself cannot be looked at, the folder is out of
        // reach (no search permission, a loop above it) and counts as an
        // unwritable one; otherwise the file is there but unreadable, such as
        // a link that loops.
        struct stat link {};
        if (::lstat(path.c_str(), &link) != 0) return std::nullopt;
        fail("cannot open", path, err);
    }
    // Checked before opening, so no pipe or device is ever opened...
    checkReadable(st, path);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        int err = errno;
        if (err == ENOENT) return std::nullopt;  // gone since
        fail("cannot open", path, err);
    }
    std::string content;
    try {
        // ...and again on what was opened, in case the path changed in between.
        if (::fstat(fd, &st) != 0) fail("cannot read", path, errno);
        checkReadable(st, path);
        content.reserve(static_cast<std::size_t>(st.st_size));
        char buf[8192];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                fail("cannot read", path, errno);
            }
            // A file still growing while it is read.
            if (content.size() + static_cast<std::size_t>(n) > MAX_SIZE) failTooLarge(path);
            content.append(buf, static_cast<std::size_t>(n));
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return content;
}

std::shared_ptr<void> StoreFile::claim(const std::string& path) {
    std::string folder;
    try {
        makeDirectories(folderOf(path));
        folder = folderOf(finalTarget(path));
        makeDirectories(folder);
    } catch (const errors::Error&) {
        return nullptr;  // the folder cannot be made: nothing will be saved there anyway
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(locksMutex);
    const auto key = std::make_pair(st.st_dev, st.st_ino);
    if (auto held = heldLocks[key].lock(); held && held->stillThere()) {
        ::close(fd);
        return held;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            throw errors::Error(applicationName() + " is already running: another copy is using its saved data in " +
                                folder + ". Close that copy first.");
        }
        return nullptr;  // no locks on this file system: used unclaimed, as ever
    }
    auto lock = std::make_shared<FolderLock>(fd);
    heldLocks[key] = lock;
    return lock;
}

void StoreFile::write(const std::string& path, const std::string& text, OldFile oldFile) {
    // What read would refuse is not written: the file keeps its last
    // readable content instead.
    if (text.size() > MAX_SIZE) {
        throw errors::Error("SharedObject: cannot write " + path + ": the record takes " + std::to_string(text.size()) +
                            " bytes, more than the " + megabytes(MAX_SIZE) + " a store file may hold");
    }
    makeDirectories(folderOf(path));
    const std::string target = finalTarget(path);
    const std::string folder = folderOf(target);
    if (target != path) makeDirectories(folder);

    // The rename below would replace a file whatever its permissions; a save
    // the player made read-only stays as it is, as opening it for writing
    // would have left it.
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) fail("cannot write", target, errno);

    // Written beside the file and renamed over it, so that a failure or a
    // crash half-way leaves the previous save whole.
    const std::string temp = target + ".tmp";
    ::unlink(temp.c_str());  // a leftover of an interrupted write; fails harmlessly otherwise
    // The new file is the old one with new content: same owner and
    // permissions. It is created with the old file's bits (less the umask),
    // so it never grants more than the old file did, even where they cannot
    // be set exactly afterwards: a private save stays private.
    const mode_t mode = replacing ? (old.st_mode & 0777) : 0666;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) fail("cannot create", temp, errno);
    try {
        // Setting them exactly is only a courtesy: some file systems (vfat
        // or exFAT mounted for another owner, some network shares) let a
        // file be written but not its owner or mode changed, and the save
        // matters more. The mode comes last, as a change of owner may clear
        // bits of it.
        if (replacing) {
            keepOwner(fd, old);
            (void)::fchmod(fd, mode);
        }
        writeAll(fd, text, temp);
        if (::fsync(fd) != 0) fail("cannot sync", temp, errno);
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        fail("cannot close", temp, err);
    }
    if (replacing && oldFile == OldFile::KEEP_AS_DAMAGED) keepAsDamaged(target);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        fail("cannot replace", target, err);
    }
    // Make the rename itself durable; a folder that cannot be synced is no failure of the save.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

void StoreFile::remove(const std::string& path) {
    // A folder out of reach holds no file the store could have read.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return;
    const std::string target = finalTarget(path);
    if (::unlink(target.c_str()) != 0) {
        int err = errno;
        if (err == ENOENT || err == ENOTDIR) return;
        fail("cannot delete", target, err);
    }
}

}  // namespace flash::net
