#include "platform/flash/net/SharedObject.h"

#include "platform/flash/errors/Error.h"
#include "platform/flash/net/StoreFile.h"
#include "platform/flash/net/StoreFormat.h"

namespace flash::net {

using haxe::Dynamic;

namespace {

[[noreturn]] void failNoHome() { throw errors::Error("SharedObject: no home folder to store data in"); }

}  // namespace

SharedObject::SharedObject(std::string name, std::string localPath)
    : name_(std::move(name)), localPath_(std::move(localPath)) {}

std::string SharedObject::storageFolder() {
    std::optional<std::string> folder = StoreFile::storageFolder();
    if (!folder) failNoHome();
    return *folder;
}

std::string SharedObject::filePath() const {
    std::optional<std::string> path = StoreFile::pathFor(name_, localPath_);
    if (!path) failNoHome();
    return *path;
}

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name, const std::string& localPath) {
    StoreFile::checkName(name);
    std::shared_ptr<SharedObject> so(new SharedObject(name, StoreFile::normaliseLocalPath(localPath)));
    // Without any storage folder there is no file to read (and flushes fail).
    std::optional<std::string> path = StoreFile::pathFor(so->name_, so->localPath_);
    if (path) so->claim_ = StoreFile::claim(*path);
    std::optional<std::string> content = path ? StoreFile::read(*path) : std::nullopt;
    if (content && !content->empty()) {
        // A damaged file, or one whose value is not a record, gives an empty record.
        std::optional<Dynamic> decoded = StoreFormat::decode(*content);
        if (decoded && decoded->isObject()) {
            so->data = *decoded;
        } else {
            so->refused_ = true;
        }
    }
    return so;
}

SharedObjectFlushStatus SharedObject::flush(int /*minDiskSpace*/) {
    const std::string text = StoreFormat::encode(data.isObject() ? data : Dynamic::object());
    StoreFile::write(filePath(), text, refused_ ? StoreFile::OldFile::KEEP_AS_DAMAGED : StoreFile::OldFile::DROP);
    refused_ = false;  // the file now holds this record
    return SharedObjectFlushStatus::FLUSHED;
}

void SharedObject::clear() {
    // Without a storage folder there is no file.
    if (std::optional<std::string> path = StoreFile::pathFor(name_, localPath_)) StoreFile::remove(*path);
}

}  // namespace flash::net
