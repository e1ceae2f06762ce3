/*
 * Resolves asset ids through the manifest tables of nme::AssetData and loads their files. Text is
 * read whole, images and sounds are decoded and kept in per-id caches, and fonts are registered by
 * face name so text formats can find their files. pathOf is the gate for every typed loader: it
 * calls nme::AssetData::initialize() before each lookup. The caches and the font registry are
 * function-local statics built on first use and shared by all callers; clearCache empties both
 * caches.
 */
#include "platform/openfl/Assets.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/AssetData.h"
#include "platform/backend/AssetPrefetch.h"
#include "platform/backend/Fonts.h"
#include "platform/flash/display/Bitmap.h"
#include "platform/flash/media/Sound.h"

namespace openfl {

namespace {

// Keyed by asset id. An entry lives until clearCache empties the map.
std::map<std::string, std::shared_ptr<flash::display::BitmapData>>& imageCache() {
    static std::map<std::string, std::shared_ptr<flash::display::BitmapData>> cache;
    return cache;
}

std::map<std::string, std::shared_ptr<flash::media::Sound>>& soundCache() {
    static std::map<std::string, std::shared_ptr<flash::media::Sound>> cache;
    return cache;
}

// Maps a font name to its file path. Font::registerFont fills it and Font::pathFor reads it;
// registering the same name again replaces the earlier path.
std::map<std::string, std::string>& fontPaths() {
    static std::map<std::string, std::string> paths;
    return paths;
}

}  // namespace

std::optional<std::string> Assets::pathOf(const std::string& id, AssetType type) {
    nme::AssetData::initialize();
    auto t = nme::AssetData::type.find(id);
    // An id listed under a different kind gives nothing, so an image id asked for as a sound is
    // not found. path.at throws std::out_of_range for an id that has a type but no path.
    if (t == nme::AssetData::type.end() || t->second != type) return std::nullopt;
    return nme::AssetData::path.at(id);
}

bool Assets::exists(const std::string& id, AssetType type) { return pathOf(id, type).has_value(); }

std::optional<std::string> Assets::getText(const std::string& id) {
    nme::AssetData::initialize();
    // Any listed kind is accepted here, unlike the typed loaders.
    auto p = nme::AssetData::path.find(id);
    if (p == nme::AssetData::path.end()) return std::nullopt;
    std::ifstream in(p->second, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    // bad() reports a read error partway through the file; an empty file still gives an empty
    // string.
    if (in.bad()) return std::nullopt;
    return s.str();
}

std::shared_ptr<flash::display::BitmapData> Assets::getBitmapData(const std::string& id, bool useCache) {
    auto path = pathOf(id, AssetType::IMAGE);
    if (!path) return nullptr;
    // With useCache false the file is decoded afresh and the cache is neither read nor written, so
    // later cached calls do not see this object.
    if (useCache) {
        auto it = imageCache().find(id);
        if (it != imageCache().end()) return it->second;
    }
    auto data = flash::display::BitmapData::load(*path);
    if (useCache) imageCache()[id] = data;
    return data;
}

std::shared_ptr<text::Font> Assets::getFont(const std::string& id) {
    auto path = pathOf(id, AssetType::FONT);
    if (!path) return nullptr;
    // Each call builds a new Font and registers it under its face name, replacing any earlier path
    // for that name; no font object is cached.
    auto font = std::make_shared<text::Font>(platform::backend::fontFaceName(*path), *path);
    text::Font::registerFont(*font);
    return font;
}

std::shared_ptr<flash::media::Sound> Assets::getSound(const std::string& id) {
    auto path = pathOf(id, AssetType::SOUND);
    // Sound ids are tried first, then music, so both kinds share one loader and one cache keyed by
    // id.
    if (!path) path = pathOf(id, AssetType::MUSIC);
    if (!path) return nullptr;
    auto it = soundCache().find(id);
    if (it != soundCache().end()) return it->second;
    auto sound = flash::media::Sound::load(*path);
    soundCache()[id] = sound;
    return sound;
}

std::unique_ptr<platform::backend::AssetPrefetch> Assets::prefetchManifest() {
    using platform::backend::AssetPrefetch;
    std::error_code ec;
    // The program's folder comes from /proc/self/exe, which exists only on Linux. If it cannot be
    // read, nothing is prefetched and the result is null.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return nullptr;
    std::vector<AssetPrefetch::File> files;
    // Only images, sounds and music are queued; fonts, text and binary entries are skipped.
    for (const auto& [id, kind] : nme::AssetData::rows()) {
        if (kind == AssetType::IMAGE) files.push_back({id, AssetPrefetch::Kind::Image});
        if (kind == AssetType::SOUND || kind == AssetType::MUSIC) files.push_back({id, AssetPrefetch::Kind::Sound});
    }
    return std::make_unique<AssetPrefetch>(exe.parent_path(), files);
}

void Assets::clearCache() {
    imageCache().clear();
    soundCache().clear();
}

namespace text {

std::optional<std::string> Font::pathFor(const std::string& fontName) {
    auto it = fontPaths().find(fontName);
    if (it == fontPaths().end()) return std::nullopt;
    return it->second;
}

void Font::registerFont(const Font& font) { fontPaths()[font.fontName] = font.path; }

}  // namespace text
}  // namespace openfl
