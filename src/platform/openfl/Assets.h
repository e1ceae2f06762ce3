#pragma once
// Asset access by id. Only ids listed in the game's manifest can be read;
// files are read relative to the working directory.

#include <memory>
#include <optional>
#include <string>

namespace flash::display {
class BitmapData;
}
namespace flash::media {
class Sound;
}
namespace platform::backend {
class AssetPrefetch;
}

namespace openfl {

enum class AssetType { BINARY, FONT, IMAGE, MUSIC, SOUND, TEXT };

namespace text {
class Font;
}

class Assets {
public:
    // The whole file as UTF-8 text; nothing when the id is not listed or the
    // file cannot be read.
    static std::optional<std::string> getText(const std::string& id);
    // Decoded image, cached by id (the same object every time); nothing for
    // ids not listed as images. A listed image that cannot be decoded throws.
    static std::shared_ptr<flash::display::BitmapData> getBitmapData(const std::string& id, bool useCache = true);
    static std::shared_ptr<text::Font> getFont(const std::string& id);
    static std::shared_ptr<flash::media::Sound> getSound(const std::string& id);

    // Listed in the manifest with exactly this kind.
    static bool exists(const std::string& id, AssetType type);
    // Drops the image cache (tests).
    static void clearCache();

    // Starts decoding the manifest's images and sounds on worker threads, from
    // the program's folder (which start-up makes the working directory); the
    // loaders take them from there when asked. Null when that folder is unknown.
    static std::unique_ptr<platform::backend::AssetPrefetch> prefetchManifest();

private:
    static std::optional<std::string> pathOf(const std::string& id, AssetType type);
};

namespace text {

// An embedded TrueType face. Text formats name it by fontName.
class Font {
public:
    Font(std::string fontName, std::string path) : fontName(std::move(fontName)), path(std::move(path)) {}
    std::string fontName;
    std::string path;

    // Where the file of a registered font name lies; nothing when unknown.
    static std::optional<std::string> pathFor(const std::string& fontName);
    static void registerFont(const Font& font);
};

}  // namespace text
}  // namespace openfl
