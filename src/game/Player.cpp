#include "game/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace com::quillonworks::tumblewing {

using haxe::Dynamic;

namespace {

const char* const STORE_NAME = "durer_uve";

const char* const SCORE_CLASSIC = "scoreclassic";
const char* const MAX_SCORE_CLASSIC = "maxscoreclassic";
const char* const SCORE_ADVANCED = "scoreadvanced";
const char* const MAX_SCORE_ADVANCED = "maxscoreadvanced";
const char* const COUNT_HEARTH = "counthearth";
const char* const DISPLAY_STATE = "displayState";
const char* const CLASSIC_TABLE = "classicScoresTable";
const char* const ADVANCED_TABLE = "advancedScoresTable";

struct DefaultRow {
    const char* name;
    int score;
};
constexpr DefaultRow CLASSIC_DEFAULTS[] = {{"Skitter", 15}, {"Bird", 10}, {"HD", 5}};
constexpr DefaultRow ADVANCED_DEFAULTS[] = {{"Skitter", 30000}, {"Bird", 20000}, {"HD", 10000}};

const Dynamic& record() {
    if (!Player::so) throw std::logic_error(std::string(Player::CLASS_PATH) + ": init has not run");
    return Player::so->data;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A stored number is read through its text form, so a hand-edited " 12abc"
// or "0x1F" still gives a score; values beyond int are clamped. A text is
// read where it lies; other kinds through the start of their text form, which
// holds any number whole (an array's or object's never starts with a digit).
std::optional<int> parseStoredInt(const Dynamic& value) {
    if (value.isNull()) return std::nullopt;
    const std::string shortForm = value.isString() ? std::string() : value.toString(64);
    const std::string_view text = value.isString() ? std::string_view(value.asString()) : std::string_view(shortForm);
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    int base = 10;
    bool anyDigit = false;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        anyDigit = true;  // the "0" itself
        i += 2;
    }
    constexpr std::int64_t limit = std::int64_t(std::numeric_limits<int>::max()) + 1;
    std::int64_t v = 0;
    for (; i < text.size(); ++i) {
        int d = base == 16 ? hexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (d < 0) break;
        anyDigit = true;
        v = std::min(v * base + d, limit);
    }
    if (!anyDigit) return std::nullopt;
    if (negative) v = -v;
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int loadScore(const char* key) { return parseStoredInt(record().field(key)).value_or(0); }

// Best-score rule: the best rises only to a strictly greater score; the first
// save ever creates it.
void saveScore(const char* key, const char* maxKey, int score, void (*saveMax)(int)) {
    const Dynamic& data = record();
    data.setField(key, score);
    const Dynamic best = data.field(maxKey);
    // A missing best (or one that is not a number at all) is replaced.
    if (!best.isNumber() || data.field(key).asFloat() > best.asFloat()) saveMax(score);
}

Dynamic loadTable(const char* key, const DefaultRow (&defaults)[3]) {
    const Dynamic& data = record();
    Dynamic table = data.field(key);
    if (table.isArray()) return table;
    // Missing (or not a table at all, which only a hand-edited file can hold).
    table = Dynamic::array();
    data.setField(key, table);
    for (const DefaultRow& row : defaults) table.push(Dynamic::array({row.name, row.score}));
    return table;
}

double rowScore(const Dynamic& row) {
    if (!row.isArray() || row.length() < 2) return -std::numeric_limits<double>::infinity();
    double v = row[1].asFloat();
    return std::isnan(v) ? -std::numeric_limits<double>::infinity() : v;
}

int compareRows(const Dynamic& a, const Dynamic& b) {
    double sa = rowScore(a);
    double sb = rowScore(b);
    if (sa == sb) return 0;
    return sa > sb ? 1 : -1;
}

void saveTable(const char* key, const DefaultRow (&defaults)[3], const std::string& name, int score) {
    Dynamic table = loadTable(key, defaults);
    table.push(Dynamic::array({name, score}));
    // Ascending, reversed, again ascending and reversed: descending, with rows
    // of equal score in the order they were added (the new row last).
    auto& rows = table.arr();
    auto ascending = [](const Dynamic& a, const Dynamic& b) { return compareRows(a, b) < 0; };
    std::stable_sort(rows.begin(), rows.end(), ascending);
    std::reverse(rows.begin(), rows.end());
    std::stable_sort(rows.begin(), rows.end(), ascending);
    std::reverse(rows.begin(), rows.end());
    Player::flush();
}

}  // namespace

void Player::init() { so = flash::net::SharedObject::getLocal(STORE_NAME); }

void Player::saveClassicScore(int score) { saveScore(SCORE_CLASSIC, MAX_SCORE_CLASSIC, score, &saveMaxClassicScore); }
void Player::saveMaxClassicScore(int score) { record().setField(MAX_SCORE_CLASSIC, score); }
int Player::loadClassicScore() { return loadScore(SCORE_CLASSIC); }
int Player::loadMaxClassicScore() { return loadScore(MAX_SCORE_CLASSIC); }

void Player::saveAdvancedScore(int ms) { saveScore(SCORE_ADVANCED, MAX_SCORE_ADVANCED, ms, &saveMaxAdvancedScore); }
void Player::saveMaxAdvancedScore(int ms) { record().setField(MAX_SCORE_ADVANCED, ms); }
int Player::loadAdvancedScore() { return loadScore(SCORE_ADVANCED); }
int Player::loadMaxAdvancedScore() { return loadScore(MAX_SCORE_ADVANCED); }

void Player::saveCountHearth(int lives) { record().setField(COUNT_HEARTH, lives); }
std::optional<int> Player::loadCountHearth() { return parseStoredInt(record().field(COUNT_HEARTH)); }

void Player::saveDisplayState(int state) {
    record().setField(DISPLAY_STATE, state);
    flush();
}

int Player::loadDisplayState() {
    const Dynamic& data = record();
    if (data.field(DISPLAY_STATE).isNull()) {
        data.setField(DISPLAY_STATE, 0);
        flush();
    }
    return data.field(DISPLAY_STATE).asInt();
}

Dynamic Player::loadClassicScoreTable() { return loadTable(CLASSIC_TABLE, CLASSIC_DEFAULTS); }
void Player::saveClassicScoreTable(const std::string& name) {
    saveTable(CLASSIC_TABLE, CLASSIC_DEFAULTS, name, loadClassicScore());
}

Dynamic Player::loadAdvancedScoreTable() { return loadTable(ADVANCED_TABLE, ADVANCED_DEFAULTS); }
void Player::saveAdvancedScoreTable(const std::string& name) {
    saveTable(ADVANCED_TABLE, ADVANCED_DEFAULTS, name, loadAdvancedScore());
}

void Player::flush() {
    try {
        if (so) so->flush();
    } catch (...) {
        // An unwritable store must not stop the game; the record stays whole
        // in memory and the next flush tries again.
    }
}

void Player::cleraSO() {
    record();  // throws when init has not run
    so->clear();
    init();
    flush();
}

}  // namespace com::quillonworks::tumblewing
