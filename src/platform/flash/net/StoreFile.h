#pragma once
// The store's file on disk: where it lies, how large it may be, how it is
// read and how it is replaced. The rules for both directions are here, so
// nothing is written that a later start would refuse to read.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace flash::net {

class StoreFile {
public:
    // The largest store file that is read or written: far above any record
    // the game makes in play (a few kilobytes after thousands of stored
    // names), and a bound on what a start-up can be made to read.
    static constexpr std::size_t MAX_SIZE = std::size_t(4) << 20;

    // ($XDG_DATA_HOME, else $HOME/.local/share) + "/" + company + "/" + file + "/",
    // from the package identity; nullopt when there is no home folder at all.
    static std::optional<std::string> storageFolder();

    // Throws flash::errors::Error for a store name that is not one plain
    // file name.
    static void checkName(const std::string& name);
    // The local path's folders joined by "/", without empty or "." parts;
    // throws flash::errors::Error for a ".." part.
    static std::string normaliseLocalPath(const std::string& localPath);
    // storageFolder() + local path + "/" + name + ".sol" (no extra folder when
    // the local path is empty); nullopt when there is no storage folder.
    static std::optional<std::string> pathFor(const std::string& name, const std::string& localPath);

    // The whole file, or nullopt when there is none or its folder cannot be
    // reached at all (then nothing can be saved either). Only a regular file
    // of at most MAX_SIZE bytes is read (a symbolic link to one is fine): a
    // pipe would block the start for ever, a device may never end. Anything
    // else at the path throws flash::errors::Error and is left as it is.
    static std::optional<std::string> read(const std::string& path);

    // Claims the file for this process, so that a second process writing
    // the same file cannot overwrite what this one saves: an advisory lock
    // (flock) on the folder that holds the file's final target, which the
    // system drops when the process ends, however it ends. The folder is
    // made when missing. Every claim of one folder in this process shares one
    // lock, released when the last handle goes. Returns null when no lock can
    // be made here (a folder that cannot be made or opened, a file system
    // without locks): the file is then used as before, unclaimed. Throws
    // flash::errors::Error, saying the application is already running, when
    // another process holds the folder.
    static std::shared_ptr<void> claim(const std::string& path);

    // What becomes of the file a write replaces.
    enum class OldFile {
        DROP,  // gone, as with any rewrite
        // Kept whole beside the new one as (final target) + DAMAGED_SUFFIX,
        // replacing an earlier such copy: a file the reader refused holds
        // the player's rows all the same, which a fresh record must not
        // destroy. Where no copy can be made (the name taken by a folder, a
        // file system that refuses both a hard link and a rename), the file
        // is replaced as with DROP.
        KEEP_AS_DAMAGED,
    };
    static constexpr const char* DAMAGED_SUFFIX = ".damaged";

    // Replaces the file's content with the text, atomically: a temporary file
    // beside it is written, synced and renamed over it, so a failure at any
    // step leaves the previous content whole. A symbolic link is followed to
    // its final target, which is replaced (and created when the link
    // dangles), so the link stays a link. Missing folders are made. A file
    // this process may not write (a save the player made read-only) is not
    // replaced either, and the new file keeps the old one's owner, group
    // and permission bits where the file system and the process's rights
    // let them be set (only root may give a file to another user).
    // Throws flash::errors::Error on failure, a text over MAX_SIZE included.
    static void write(const std::string& path, const std::string& text, OldFile oldFile = OldFile::DROP);

    // Deletes the file, the final target of a symbolic link; no file is no
    // failure. Throws flash::errors::Error when it cannot be deleted.
    static void remove(const std::string& path);
};

}  // namespace flash::net
