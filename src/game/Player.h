#pragma once
// The game's persistent memory: last and best scores of both modes, the spare
// lives of the run, the display state and the two score tables, all in the
// store "durer_uve". Reads and writes touch memory only; the disk is written
// by flush() and by the operations that end with it.

#include <memory>
#include <optional>
#include <string>

#include "platform/flash/net/SharedObject.h"
#include "platform/haxe/Dynamic.h"

namespace com::quillonworks::tumblewing {

class Player {
public:
    static constexpr const char* CLASS_PATH = "com.quillonworks.tumblewing.Player";

    // The opened store; null until init(), replaced by cleraSO().
    static inline std::shared_ptr<flash::net::SharedObject> so;

    static void init();

    static void saveClassicScore(int score);
    static void saveMaxClassicScore(int score);
    static int loadClassicScore();
    static int loadMaxClassicScore();

    static void saveAdvancedScore(int ms);
    static void saveMaxAdvancedScore(int ms);
    static int loadAdvancedScore();
    static int loadMaxAdvancedScore();

    static void saveCountHearth(int lives);
    static std::optional<int> loadCountHearth();

    static void saveDisplayState(int state);
    static int loadDisplayState();

    // The record's own arrays (rows are [name, score]), created with their
    // default rows when missing.
    static haxe::Dynamic loadClassicScoreTable();
    static void saveClassicScoreTable(const std::string& name);
    static haxe::Dynamic loadAdvancedScoreTable();
    static void saveAdvancedScoreTable(const std::string& name);

    // Writes the record; every failure is dropped (the game goes on unsaved).
    static void flush();

    // Deletes the store file, reopens the (now empty) store and flushes it.
    static void cleraSO();
};

}  // namespace com::quillonworks::tumblewing
