#pragma once
// The framework's key-value store: one named record held in memory as an
// object of values and written whole to one file in the per-user storage
// folder. The file's text is StoreFormat's; where the file lies, how large it
// may be and how it is replaced is StoreFile's.

#include <memory>
#include <optional>
#include <string>

#include "platform/haxe/Dynamic.h"

namespace flash::net {

enum class SharedObjectFlushStatus { FLUSHED, PENDING };

class SharedObject {
public:
    // Opens the record `name` (optionally below `localPath` in the storage
    // folder), reading and decoding its file when there is one. An empty or
    // damaged file gives an empty record, and so does a storage folder that
    // cannot be reached at all (no home folder, no search permission): then
    // every flush fails. A path that exists but cannot be read (not a regular
    // file, over the size cap, no read permission) throws
    // flash::errors::Error and is left as it is. The first flush that
    // replaces a damaged file keeps it beside the new one (see
    // StoreFile::OldFile::KEEP_AS_DAMAGED). Every call opens afresh:
    // nothing is shared between two handles of the same name. The record's
    // folder is claimed for this process first (StoreFile::claim): while
    // another process holds it, this throws flash::errors::Error saying the
    // application is already running, and reads nothing.
    static std::shared_ptr<SharedObject> getLocal(const std::string& name, const std::string& localPath = "");

    // The record; always an object.
    haxe::Dynamic data = haxe::Dynamic::object();

    // Writes the whole record, atomically (see StoreFile::write). Throws
    // flash::errors::Error on failure, and for a record that the file could
    // not hold or a later start could not read back (over the size cap): the
    // file then keeps the last good save. The record in memory is never
    // changed. minDiskSpace is not used: the record is written at once.
    SharedObjectFlushStatus flush(int minDiskSpace = 0);

    // Deletes the store file if there is one (throws flash::errors::Error if
    // it cannot be deleted; a storage folder out of reach holds none). The
    // record in memory is left as it is.
    void clear();

    // ($XDG_DATA_HOME, else $HOME/.local/share) + "/" + company + "/" + file + "/".
    // Throws flash::errors::Error when there is no home folder at all.
    static std::string storageFolder();
    // storageFolder() + local path + "/" + name + ".sol" (no extra folder when
    // the local path is empty).
    std::string filePath() const;

    const std::string& name() const { return name_; }
    const std::string& localPath() const { return localPath_; }

private:
    SharedObject(std::string name, std::string localPath);

    std::string name_;
    std::string localPath_;  // without leading or trailing '/'
    std::shared_ptr<void> claim_;  // null where no lock could be made
    bool refused_ = false;         // the file read at open was damaged and is not yet replaced
};

}  // namespace flash::net
