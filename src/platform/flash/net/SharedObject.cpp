#include "platform/flash/net/SharedObject.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/flash/Lib.h"
#include "platform/flash/errors/Error.h"

namespace flash::net {

using haxe::Dynamic;
using haxe::DynamicArray;

namespace {

// Guards against hostile files: the game's own records are three levels deep
// and hold a few dozen elements.
constexpr int kMaxDepth = 200;

// The decoder's one budget, in bytes it may allocate: every element (array
// elements, runs of missing ones included, and object fields), every container
// and every character of every text is charged against it, before it is
// allocated wherever the text could make it larger than itself. It grows with
// the size of the text, so no small file can make the decoder build a huge
// record: a run of missing elements or an "R" copy of a long text costs a few
// bytes to write but a lot to hold. A record the game writes needs at most
// about 40 bytes per character (its shortest rows).
constexpr std::size_t kBudgetPerInputByte = 64;
constexpr std::size_t kBudgetBase = std::size_t(1) << 20;
constexpr std::size_t kContainerCost = 64;   // the shared vector or field list and its control block
constexpr std::size_t kIndexEntryCost = 96;  // one node and bucket of an object's name index

// ---------------------------------------------------------------- encoding

bool keptAsIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}

std::string escapeText(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (keptAsIs(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

std::string shortestDouble(double v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

class Writer {
public:
    std::string out;

    void value(const Dynamic& v) {
        switch (v.kind()) {
            case Dynamic::Kind::Null: out += 'n'; break;
            case Dynamic::Kind::Bool: out += v.asBool() ? 't' : 'f'; break;
            case Dynamic::Kind::Int: {
                int i = v.asInt();
                if (i == 0) {
                    out += 'z';
                } else {
                    out += 'i';
                    out += std::to_string(i);
                }
                break;
            }
            case Dynamic::Kind::Float: {
                double d = v.asFloat();
                if (std::isnan(d)) {
                    out += 'k';
                } else if (std::isinf(d)) {
                    out += d > 0 ? 'p' : 'm';
                } else {
                    out += 'd';
                    out += shortestDouble(d);
                }
                break;
            }
            case Dynamic::Kind::String: text(v.asString()); break;
            case Dynamic::Kind::Array: array(v); break;
            case Dynamic::Kind::Object: object(v); break;
            case Dynamic::Kind::Ref: throw errors::Error("A SharedObject cannot store a reference to an object");
        }
    }

private:
    std::unordered_map<std::string, std::size_t> texts_;
    std::vector<std::uintptr_t> open_;  // containers being written, to refuse cycles

    void text(const std::string& s) {
        auto found = texts_.find(s);
        if (found != texts_.end()) {
            out += 'R';
            out += std::to_string(found->second);
            return;
        }
        texts_.emplace(s, texts_.size());
        std::string escaped = escapeText(s);
        out += 'y';
        out += std::to_string(escaped.size());
        out += ':';
        out += escaped;
    }

    void enter(const Dynamic& v) {
        for (std::uintptr_t id : open_) {
            if (id == v.identity()) throw errors::Error("A SharedObject cannot store a value that contains itself");
        }
        open_.push_back(v.identity());
    }

    void array(const Dynamic& v) {
        enter(v);
        out += 'a';
        std::size_t nulls = 0;
        auto flushNulls = [&] {
            if (nulls == 1) {
                out += 'n';
            } else if (nulls > 1) {
                out += 'u';
                out += std::to_string(nulls);
            }
            nulls = 0;
        };
        for (const Dynamic& e : v.arr()) {
            if (e.isNull()) {
                ++nulls;
                continue;
            }
            flushNulls();
            value(e);
        }
        flushNulls();
        out += 'h';
        open_.pop_back();
    }

    void object(const Dynamic& v) {
        enter(v);
        out += 'o';
        for (const auto& [name, field] : v.obj().fields()) {
            text(name);
            value(field);
        }
        out += 'g';
        open_.pop_back();
    }
};

// ---------------------------------------------------------------- decoding

struct Damaged {};

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string unescapeText(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            // A "%" without two hex digits stands for itself, like any other character.
            out += c;
        }
    }
    return out;
}

class Reader {
public:
    explicit Reader(std::string_view text)
        : s_(text),
          budget_(text.size() < (std::numeric_limits<std::size_t>::max() - kBudgetBase) / kBudgetPerInputByte
                      ? text.size() * kBudgetPerInputByte + kBudgetBase
                      : std::numeric_limits<std::size_t>::max()) {}

    Dynamic value(int depth) {
        char c = next();
        switch (c) {
            case 'n': return Dynamic();
            case 'z': return Dynamic(0);
            case 't': return Dynamic(true);
            case 'f': return Dynamic(false);
            case 'k': return Dynamic(std::numeric_limits<double>::quiet_NaN());
            case 'p': return Dynamic(std::numeric_limits<double>::infinity());
            case 'm': return Dynamic(-std::numeric_limits<double>::infinity());
            case 'i': {
                std::int64_t v = digits();
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) throw Damaged{};
                return Dynamic(static_cast<int>(v));
            }
            case 'd': return Dynamic(floating());
            case 'y': return Dynamic(text());
            case 'R': return Dynamic(backReference());
            case 'a': return array(depth + 1);
            case 'o': return object(depth + 1);
            default: throw Damaged{};
        }
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;
    std::size_t budget_;
    std::vector<std::string> texts_;

    void charge(std::size_t count, std::size_t each = 1) {
        if (count > budget_ / each) throw Damaged{};
        budget_ -= count * each;
    }

    // Makes room for `extra` more items, charging the growth first; the
    // vector then never reallocates behind the budget's back. Capacities are
    // powers of two, so what a list costs depends on its length only, not on
    // how the text spelled it (one run or many, "u" or "n"s).
    template <class T>
    void reserveMore(std::vector<T>& items, std::size_t extra) {
        if (extra > budget_) throw Damaged{};  // also keeps bit_ceil in range
        const std::size_t needed = items.size() + extra;
        if (needed <= items.capacity()) return;
        const std::size_t capacity = std::bit_ceil(needed);
        charge(capacity - items.capacity(), sizeof(T));
        items.reserve(capacity);
    }

    char next() {
        if (pos_ >= s_.size()) throw Damaged{};
        return s_[pos_++];
    }
    char peek() const {
        if (pos_ >= s_.size()) throw Damaged{};
        return s_[pos_];
    }

    // An optional leading "-" and decimal digits, up to the first other
    // character; no digits read as 0. Saturates far beyond any valid value so
    // that a long run of digits cannot overflow.
    std::int64_t digits() {
        bool negative = false;
        if (pos_ < s_.size() && s_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        std::int64_t v = 0;
        constexpr std::int64_t cap = std::int64_t(1) << 40;
        while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
            if (v < cap) v = v * 10 + (s_[pos_] - '0');
            ++pos_;
        }
        return negative ? -v : v;
    }

    double floating() {
        std::size_t start = pos_;
        auto isNumberChar = [](char c) {
            return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
        };
        while (pos_ < s_.size() && isNumberChar(s_[pos_])) ++pos_;
        std::string_view number = s_.substr(start, pos_ - start);
        // from_chars takes no leading "+" but is free of the C locale.
        if (!number.empty() && number[0] == '+') number.remove_prefix(1);
        double v = 0;
        auto res = std::from_chars(number.data(), number.data() + number.size(), v);
        if (res.ec != std::errc() || res.ptr == number.data()) throw Damaged{};
        return v;
    }

    std::string text() {
        std::int64_t length = digits();
        if (length < 0 || pos_ >= s_.size() || s_[pos_] != ':') throw Damaged{};
        ++pos_;
        if (static_cast<std::uint64_t>(length) > s_.size() - pos_) throw Damaged{};
        // Decoding never lengthens a text, so this step holds no more than
        // the input; the value and the copy numbered for later "R"s are
        // charged by their decoded length, however the text escaped them.
        std::string decoded = unescapeText(s_.substr(pos_, static_cast<std::size_t>(length)));
        pos_ += static_cast<std::size_t>(length);
        charge(decoded.size(), 2);
        reserveMore(texts_, 1);
        texts_.push_back(decoded);
        return decoded;
    }

    std::string backReference() {
        std::int64_t index = digits();
        if (index < 0 || static_cast<std::uint64_t>(index) >= texts_.size()) throw Damaged{};
        const std::string& earlier = texts_[static_cast<std::size_t>(index)];
        charge(earlier.size());
        return earlier;
    }

    Dynamic array(int depth) {
        if (depth > kMaxDepth) throw Damaged{};
        charge(kContainerCost);
        DynamicArray items;
        for (;;) {
            char c = peek();
            if (c == 'h') {
                ++pos_;
                return Dynamic::array(std::move(items));
            }
            if (c == 'u') {
                ++pos_;
                std::int64_t count = digits();
                if (count < 0) throw Damaged{};
                reserveMore(items, static_cast<std::size_t>(count));
                items.resize(items.size() + static_cast<std::size_t>(count));
                continue;
            }
            reserveMore(items, 1);
            items.push_back(value(depth));
        }
    }

    // A name given twice keeps its first place and takes the later value, as
    // setting the field twice does. The names are indexed while reading, so
    // a record of many fields costs no search per field.
    Dynamic object(int depth) {
        if (depth > kMaxDepth) throw Damaged{};
        charge(kContainerCost);
        std::vector<std::pair<std::string, Dynamic>> fields;
        std::unordered_map<std::string, std::size_t> index;
        for (;;) {
            char c = next();
            std::string name;
            if (c == 'g') break;
            if (c == 'y') {
                name = text();
            } else if (c == 'R') {
                name = backReference();
            } else {
                throw Damaged{};
            }
            Dynamic v = value(depth);
            if (auto known = index.find(name); known != index.end()) {
                fields[known->second].second = std::move(v);
                continue;
            }
            charge(kIndexEntryCost + name.size());
            reserveMore(fields, 1);
            index.emplace(name, fields.size());
            fields.emplace_back(std::move(name), std::move(v));
        }
        Dynamic result = Dynamic::object();
        result.obj().adoptFields(std::move(fields));
        return result;
    }
};

// ---------------------------------------------------------------- files

std::string systemMessage(int err) { return std::strerror(err); }

[[noreturn]] void fail(const std::string& what, const std::string& path, int err) {
    throw errors::Error("SharedObject: " + what + " " + path + ": " + systemMessage(err));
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

constexpr std::size_t kMaxFileSize = SharedObject::MAX_FILE_SIZE;

const char* kindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

[[noreturn]] void failUnreadable(const std::string& path, const std::string& why) {
    throw errors::Error("SharedObject: cannot read " + path + ": " + why);
}

[[noreturn]] void failTooLarge(const std::string& path) {
    failUnreadable(path, "it is larger than " + std::to_string(kMaxFileSize >> 20) + " MB");
}

void checkReadable(const struct stat& st, const std::string& path) {
    if (!S_ISREG(st.st_mode)) {
        failUnreadable(path, std::string("it is ") + kindOfFile(st.st_mode) + ", not a regular file");
    }
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > kMaxFileSize) failTooLarge(path);
}

// The whole store file, or nullopt when there is none or its folder cannot be
// reached at all (then nothing can be saved either, and the game runs on
// without). Only a regular file of at most kMaxFileSize bytes is read: a pipe
// would block the start for ever and a device may never end. A symbolic link
// to a regular file is fine.
std::optional<std::string> readStoreFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        int err = errno;
        // ENOTDIR: a part of the folder is a file, so there is no store file either.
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
            if (content.size() + static_cast<std::size_t>(n) > kMaxFileSize) failTooLarge(path);
            content.append(buf, static_cast<std::size_t>(n));
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return content;
}

std::string normaliseLocalPath(const std::string& localPath) {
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

}  // namespace

// ---------------------------------------------------------------- SharedObject

SharedObject::SharedObject(std::string name, std::string localPath)
    : name_(std::move(name)), localPath_(std::move(localPath)) {}

std::string SharedObject::encode(const Dynamic& value) {
    Writer w;
    w.value(value);
    return std::move(w.out);
}

std::optional<Dynamic> SharedObject::decode(const std::string& text) {
    try {
        Reader r(text);
        return r.value(0);
    } catch (const Damaged&) {
        return std::nullopt;
    }
}

std::optional<std::string> SharedObject::findStorageFolder() {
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

std::string SharedObject::storageFolder() {
    std::optional<std::string> folder = findStorageFolder();
    if (!folder) throw errors::Error("SharedObject: no home folder to store data in");
    return *folder;
}

std::optional<std::string> SharedObject::findFilePath() const {
    std::optional<std::string> path = findStorageFolder();
    if (!path) return std::nullopt;
    if (!localPath_.empty()) *path += localPath_ + "/";
    return *path + name_ + ".sol";
}

std::string SharedObject::filePath() const {
    std::string path = storageFolder();
    if (!localPath_.empty()) path += localPath_ + "/";
    return path + name_ + ".sol";
}

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name, const std::string& localPath) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        throw errors::Error("SharedObject: invalid name \"" + name + "\"");
    }
    std::shared_ptr<SharedObject> so(new SharedObject(name, normaliseLocalPath(localPath)));
    // Without any storage folder there is no file to read (and flushes fail).
    std::optional<std::string> path = so->findFilePath();
    std::optional<std::string> content = path ? readStoreFile(*path) : std::nullopt;
    if (content && !content->empty()) {
        // A damaged file, or one whose value is not a record, gives an empty record.
        std::optional<Dynamic> decoded = decode(*content);
        if (decoded && decoded->isObject()) so->data = *decoded;
    }
    return so;
}

SharedObjectFlushStatus SharedObject::flush(int /*minDiskSpace*/) {
    const std::string text = encode(data.isObject() ? data : Dynamic::object());
    const std::string path = filePath();
    makeDirectories(path.substr(0, path.rfind('/')));

    // Written beside the store file and renamed over it, so that a failure or
    // a crash half-way leaves the previous save whole.
    const std::string temp = path + ".tmp";
    ::unlink(temp.c_str());  // a leftover of an interrupted flush; fails harmlessly otherwise
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) fail("cannot create", temp, errno);
    try {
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
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        fail("cannot replace", path, err);
    }
    // Make the rename itself durable; a folder that cannot be synced is no failure of the save.
    int dirFd = ::open(path.substr(0, path.rfind('/')).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return SharedObjectFlushStatus::FLUSHED;
}

void SharedObject::clear() {
    const std::optional<std::string> found = findFilePath();
    if (!found) return;  // no storage folder, so no file
    const std::string& path = *found;
    if (::unlink(path.c_str()) != 0) {
        int err = errno;
        if (err == ENOENT || err == ENOTDIR) return;
        // A folder out of reach holds no file the store could have read.
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) return;
        fail("cannot delete", path, err);
    }
}

}  // namespace flash::net
