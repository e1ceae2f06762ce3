#pragma once
// The framework's key-value store: one named record held in memory as an
// object of values and written whole to one file in the per-user storage
// folder. The file's text format is the one the game's saves have always had,
// so encode/decode are byte-exact and public for the tests and the fuzzer.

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
    // damaged file gives an empty record; a file that exists but cannot be
    // read throws flash::errors::Error. Every call opens afresh: nothing is
    // shared between two handles of the same name.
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
    // it cannot be deleted). The record in memory is left as it is.
    void clear();

    // The store's text codec. encode writes any value but a C++ reference
    // (throws flash::errors::Error); decode returns the first complete value
    // of the text (anything after it is ignored) or nullopt when the text is
    // damaged. The top value may be of any kind here; getLocal accepts only
    // an object.
    static std::string encode(const haxe::Dynamic& value);
    static std::optional<haxe::Dynamic> decode(const std::string& text);

    // ($XDG_DATA_HOME, else $HOME/.local/share) + "/" + company + "/" + file + "/".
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
};

}  // namespace flash::net
