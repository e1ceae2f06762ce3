#pragma once
// The framework's key-value store: one named record held in memory as an
// object of values and written whole to one file in the per-user storage
// folder. The file's text format is the one the game's saves have always had,
// so encode/decode are byte-exact and public for the tests and the fuzzer.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/haxe/Dynamic.h"

namespace flash::net {

enum class SharedObjectFlushStatus { FLUSHED, PENDING };

class SharedObject {
public:
    // The largest store file getLocal reads: far above any record the game
    // writes (a few kilobytes after thousands of stored names).
    static constexpr std::size_t MAX_FILE_SIZE = std::size_t(4) << 20;

    // Opens the record `name` (optionally below `localPath` in the storage
    // folder), reading and decoding its file when there is one. An empty or
    // damaged file gives an empty record, and so does a storage folder that
    // cannot be reached at all (no home folder, no search permission): then
    // every flush fails. A path that exists but cannot be read (not a regular
    // file, over the size cap, no read permission) throws
    // flash::errors::Error and is left as it is. Every call opens afresh:
    // nothing is shared between two handles of the same name.
    static std::shared_ptr<SharedObject> getLocal(const std::string& name, const std::string& localPath = "");

    // The record; always an object.
    haxe::Dynamic data = haxe::Dynamic::object();

    // Writes the whole record, atomically: a temporary file beside the store
    // file is written, synced and renamed over it, so a failure at any step
    // leaves the previous file as it was. Throws flash::errors::Error on
    // failure; the record in memory is never changed. minDiskSpace is not
    // used: the record is small and written at once.
    SharedObjectFlushStatus flush(int minDiskSpace = 0);

    // Deletes the store file if there is one (throws flash::errors::Error if
    // it cannot be deleted; a storage folder out of reach holds none). The
    // record in memory is left as it is.
    void clear();

    // The store's text codec. encode writes any value but a C++ reference
    // (throws flash::errors::Error); decode returns the first complete value
    // of the text (anything after it is ignored) or nullopt when the text is
    // damaged, a text that would take more than a small multiple of its own
    // size to hold included. The top value may be of any kind here; getLocal
    // accepts only an object.
    static std::string encode(const haxe::Dynamic& value);
    static std::optional<haxe::Dynamic> decode(const std::string& text);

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

    // As storageFolder() and filePath(), nullopt when there is no home folder.
    static std::optional<std::string> findStorageFolder();
    std::optional<std::string> findFilePath() const;

    std::string name_;
    std::string localPath_;  // without leading or trailing '/'
};

}  // namespace flash::net
