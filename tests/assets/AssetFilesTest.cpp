// Checks the committed files in assets/ (made by art/make-assets): the atlas and its
// frame list, the sounds, the font and the two XML stores, as the game reads them.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Ids are paths below the assets folder under SKITTER_SOURCE_DIR, such as "img/atlas.xml".
std::string assetPath(const std::string& id) { return std::string(SKITTER_SOURCE_DIR) + "/assets/" + id; }

// A file that cannot be opened reads as the empty string; callers catch that with their size
// checks.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Width and height from a PNG's IHDR chunk; {-1, -1} when the file is no PNG.
std::pair<int, int> pngSize(const std::string& path) {
    const std::string data = readFile(path);
    // After the 8-byte signature comes the IHDR chunk's 4-byte length and its 4-byte type at
    // offset 12. Width and height follow as big-endian 32-bit numbers at 16 and 20, so 24 bytes
    // are the least this needs.
    if (data.size() < 24 || data.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || data.compare(12, 4, "IHDR") != 0)
        return {-1, -1};
    auto be32 = [&](size_t at) {
        // Each byte goes through uint8_t first, so a byte above 127 is not sign-extended into the
        // higher bits.
        return int((uint8_t(data[at]) << 24) | (uint8_t(data[at + 1]) << 16) | (uint8_t(data[at + 2]) << 8) |
                   uint8_t(data[at + 3]));
    };
    return {be32(16), be32(20)};
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A PNG decoded to 32-bit RGBA (byte order R, G, B, A in memory).
SurfacePtr loadRgba(const std::string& path) {
    SurfacePtr raw(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!raw) return {nullptr, SDL_FreeSurface};
    // Converting to RGBA32 lets pixel() count 4 bytes per pixel with alpha at index 3, whatever
    // format the file used.
    return {SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface};
}

const uint8_t* pixel(const SDL_Surface* s, int x, int y) {
    // Rows are stepped by pitch, the row length in bytes, which may be more than w * 4. Callers
    // keep x and y inside the surface; nothing here checks.
    return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

// ---- the atlas -------------------------------------------------------------

class AtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // This runs once for the whole suite. A missing or broken file leaves parsed_ false and
        // frames_ empty, which the first test reports.
        parsed_ = doc_.load_file(assetPath("img/atlas.xml").c_str());
        for (pugi::xml_node n : doc_.child("TextureAtlas").children("SubTexture")) {
            // Missing coordinates default to -1, so they fail the size checks instead of reading
            // as 0. A name listed twice keeps only its last rectangle here.
            frames_[n.attribute("name").as_string()] =
                Rect{n.attribute("x").as_int(-1), n.attribute("y").as_int(-1), n.attribute("width").as_int(-1),
                     n.attribute("height").as_int(-1)};
        }
        // release hands the surface to the static pointer, which TearDownTestSuite frees; it stays
        // null when loading or converting fails.
        image_ = loadRgba(assetPath("img/atlas.png")).release();
    }
    static void TearDownTestSuite() {
        SDL_FreeSurface(image_);
        image_ = nullptr;
    }

    // Frames of the clip `prefix`: the names made of the prefix and exactly 4 digits.
    static std::map<int, Rect> clip(const std::string& prefix) {
        std::map<int, Rect> out;
        for (const auto& [name, r] : frames_) {
            // Example: the prefix pipe_up accepts pipe_up0001 (index 1). It rejects pipe_up01 and
            // pipe_up_0001 by length, and pipe_upx001 because not all four characters are digits.
            if (name.size() != prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0) continue;
            const std::string digits = name.substr(prefix.size());
            if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
                out[std::stoi(digits)] = r;
        }
        return out;
    }

    // Share of the pixels of `r` (in atlas space) whose alpha is at least `alpha`.
    static double opaqueShare(const Rect& r, int alpha = 128) {
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) n += pixel(image_, x, y)[3] >= alpha;
        // A rectangle of zero area gives 0.0 / 0, a NaN, which fails every comparison the callers
        // make.
        return double(n) / (r.w * r.h);
    }

    // These are shared by every test of the suite, filled in SetUpTestSuite and only read
    // afterwards.
    static pugi::xml_document doc_;
    static pugi::xml_parse_result parsed_;
    static std::map<std::string, Rect> frames_;
    static SDL_Surface* image_;
};

pugi::xml_document AtlasTest::doc_;
pugi::xml_parse_result AtlasTest::parsed_;
std::map<std::string, Rect> AtlasTest::frames_;
SDL_Surface* AtlasTest::image_ = nullptr;

TEST_F(AtlasTest, FrameListIsAWellFormedSparrowList) {
    // Every later check reads doc_, so a failed parse stops here with pugixml's description.
    ASSERT_TRUE(parsed_) << parsed_.description();
    pugi::xml_node root = doc_.document_element();
    EXPECT_STREQ(root.name(), "TextureAtlas");
    EXPECT_STREQ(root.attribute("imagePath").as_string(), "atlas.png");

    std::set<std::string> names;
    int count = 0;
    for (pugi::xml_node n : root.children()) {
        ++count;
        EXPECT_STREQ(n.name(), "SubTexture");
        const std::string name = n.attribute("name").as_string();
        EXPECT_FALSE(name.empty());
        // insert returns false for a name already seen; frames_ holds only one rectangle for it.
        EXPECT_TRUE(names.insert(name).second) << "listed twice: " << name;
        for (pugi::xml_attribute a : n.attributes()) {
            const std::string key = a.name();
            EXPECT_TRUE(key == "name" || key == "x" || key == "y" || key == "width" || key == "height")
                << name << " has the attribute " << key;
        }
        const Rect& r = frames_[name];
        EXPECT_GE(r.x, 0) << name;
        EXPECT_GE(r.y, 0) << name;
        EXPECT_GT(r.w, 0) << name;
        EXPECT_GT(r.h, 0) << name;
    }
    // count covers every child of the root, while frames_ holds only distinct SubTexture names, so
    // the two agree only when there are no other children and no repeats.
    EXPECT_EQ(count, int(frames_.size()));
}

TEST_F(AtlasTest, FramesLieInsideTheImageWithoutOverlapping) {
    // The size read from the file's header is compared below with the decoded surface, so both
    // readings must agree.
    const auto [w, h] = pngSize(assetPath("img/atlas.png"));
    ASSERT_GT(w, 0) << "atlas.png is not a PNG";
    EXPECT_LE(w, 2048);
    EXPECT_LE(h, 2048);
    ASSERT_NE(image_, nullptr) << IMG_GetError();
    EXPECT_EQ(image_->w, w);
    EXPECT_EQ(image_->h, h);

    std::vector<std::pair<std::string, Rect>> all(frames_.begin(), frames_.end());
    for (const auto& [name, r] : all) {
        // Rectangles end before x + w and y + h, so a frame may reach exactly the image's edge.
        EXPECT_TRUE(r.x + r.w <= w && r.y + r.h <= h) << name << " reaches out of the " << w << "x" << h << " image";
    }
    for (size_t i = 0; i < all.size(); ++i) {
        for (size_t j = i + 1; j < all.size(); ++j) {
            const Rect &a = all[i].second, &b = all[j].second;
            // Two rectangles are apart when one lies wholly left of, right of, above or below the
            // other. Frames that share an edge (a.x + a.w == b.x) count as apart.
            const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << all[i].first << " overlaps " << all[j].first;
        }
    }
}

struct FrameCase {
    const char* name;      // a tile name, or a clip prefix when `clip` is set
    bool clip;
    int frames;            // exact frame count of a clip (0: any, at least one)
    int w, h;              // exact size (0: not fixed)
};

// Every frame the game asks for, with the sizes its layout and hit boxes rely on.
const FrameCase FRAMES[] = {
    {"plane1", false, 0, 1024, 768},        {"plane2", false, 0, 1024, 768},
    {"plane3", false, 0, 0, 0},             {"pipe_down", true, 2, 0, 740},
    {"pipe_up", true, 2, 0, 740},           {"rorar_anim", true, 0, 110, 80},
    {"rorar_cape", true, 0, 110, 80},       {"rorar_big_anim", true, 0, 330, 240},
    {"hearth", false, 0, 0, 0},             {"flower", false, 0, 0, 0},
    {"cape", false, 0, 0, 0},               {"hint1", false, 0, 0, 0},
    {"button_small", false, 0, 0, 0},       {"button_small_play", false, 0, 0, 0},
    {"button_small_scores", false, 0, 0, 0}, {"button_small_play_oval", false, 0, 0, 0},
    {"button_small_play_2", false, 0, 0, 0}, {"button_big", false, 0, 0, 0},
    {"trophy_bronze", false, 0, 0, 0},      {"trophy_silver", false, 0, 0, 0},
    {"trophy_gold", false, 0, 0, 0},        {"back_text_input", false, 0, 0, 0},
    {"logo", false, 0, 0, 0},               {"full_on_off", true, 2, 0, 0},
    {"sound_on_off", true, 2, 0, 0},        {"close", true, 0, 0, 0},
};

TEST_F(AtlasTest, EveryFrameTheGameUsesIsListedWithItsSize) {
    for (const FrameCase& c : FRAMES) {
        SCOPED_TRACE(c.name);
        std::vector<Rect> rects;
        if (c.clip) {
            const auto frames = clip(c.name);
            ASSERT_FALSE(frames.empty()) << "no frames";
            int expect = 0;
            for (const auto& [index, r] : frames) {
                // The map gives indices in ascending order, so a running counter catches both a
                // gap and a clip that does not start at 0000: frames 0000 and 0002 fail at the
                // second.
                EXPECT_EQ(index, expect++) << "frames are not numbered 0000, 0001, ... without gaps";
                rects.push_back(r);
            }
            if (c.frames) {
                EXPECT_EQ(int(frames.size()), c.frames);
            }
            for (const Rect& r : rects) {
                EXPECT_TRUE(r.w == rects[0].w && r.h == rects[0].h) << "the clip's frames differ in size";
            }
        } else {
            auto it = frames_.find(c.name);
            ASSERT_NE(it, frames_.end()) << "missing";
            rects.push_back(it->second);
        }
        // Only the first rectangle is compared with w and h; for a clip, the loop above already
        // requires every frame to match it.
        if (c.w) {
            EXPECT_EQ(rects[0].w, c.w);
        }
        if (c.h) {
            EXPECT_EQ(rects[0].h, c.h);
        }
    }
}

TEST_F(AtlasTest, BackgroundsAreOpaqueAndTheGroundRepeatsEvery512) {
    ASSERT_NE(image_, nullptr) << IMG_GetError();
    for (const char* name : {"plane1", "plane2", "plane3"}) {
        ASSERT_TRUE(frames_.count(name)) << name;
        // An exact 1.0 means every pixel of the background is fully opaque.
        EXPECT_EQ(opaqueShare(frames_[name], 255), 1.0) << name << " has see-through pixels";
    }
    const Rect g = frames_["plane3"];
    EXPECT_GE(g.w, 1536);
    // Example: a 1536-wide strip passes, while a 1600-wide one leaves a remainder of 64.
    EXPECT_EQ(g.w % 512, 0) << "the ground strip jumps back by 512: its width must be a multiple of it";
    int differing = 0;
    for (int y = g.y; y < g.y + g.h; ++y) {
        // Only columns with a partner 512 to their right are compared: the first 1024 of a
        // 1536-wide strip.
        for (int x = g.x; x + 512 < g.x + g.w; ++x) {
            const uint8_t *a = pixel(image_, x, y), *b = pixel(image_, x + 512, y);
            // A colour channel may differ by up to 2 before a pixel counts; alpha is not compared.
            differing += std::abs(a[0] - b[0]) > 2 || std::abs(a[1] - b[1]) > 2 || std::abs(a[2] - b[2]) > 2;
        }
    }
    EXPECT_EQ(differing, 0) << "pixels of plane3 differ from the ones 512 to their right";
}

TEST_F(AtlasTest, BirdBodyFillsItsHitBoxAndSpritesHaveTransparentSurroundings) {
    ASSERT_NE(image_, nullptr) << IMG_GetError();
    // The hit box is the frame inset 40 px from the left and 10 px from the other sides.
    for (const char* prefix : {"rorar_anim", "rorar_cape"}) {
        for (const auto& [index, r] : clip(prefix)) {
            // For a 110x80 frame this is a 60x60 box that starts 40 px right of and 10 px below
            // the frame's corner.
            const Rect box{r.x + 40, r.y + 10, r.w - 50, r.h - 20};
            EXPECT_GT(opaqueShare(box), 0.7) << prefix << index << ": the body does not fill the hit box";
        }
    }
    // Sprites drawn over the scene keep transparent corners.
    for (const char* name : {"pipe_down0000", "pipe_up0001", "rorar_anim0000", "rorar_big_anim0000", "hearth",
                             "button_small", "button_big", "logo", "close0000"}) {
        ASSERT_TRUE(frames_.count(name)) << name;
        const Rect r = frames_[name];
        // The last pixel of a row or column is at w - 1 or h - 1, since rectangles end before x +
        // w.
        for (const auto& [x, y] : {std::pair{r.x, r.y}, std::pair{r.x + r.w - 1, r.y}, std::pair{r.x, r.y + r.h - 1},
                                   std::pair{r.x + r.w - 1, r.y + r.h - 1}}) {
            EXPECT_EQ(pixel(image_, x, y)[3], 0) << name << " has an opaque corner";
        }
    }
}

TEST_F(AtlasTest, FramesFitTheScreenLayouts) {
    // A missing frame gives an all-zero Rect, which fails the width check below, and the count
    // guard keeps frames_ from gaining an entry.
    const auto size = [&](const char* n) { return frames_.count(n) ? frames_[n] : Rect{0, 0, 0, 0}; };
    struct Placed {
        const char* what;
        double cx, cy;
        Rect r;
    };
    const Rect logo = size("logo"), menu = size("full_on_off0000"), heart = size("hearth"),
               play = size("button_small_play"), stone = size("button_big"), mode = size("button_small"),
               hint = size("hint1");
    // Centres on the 1024x768 screen, in the positions the layouts use; each frame is taken to be
    // centred on its point.
    const Placed placed[] = {
        {"logo", 512, 384 - 1.5 * logo.h - 50, logo},
        {"hint", 512, 384, hint},
        {"mode button", 512 - 173, 484, mode},
        {"mode button", 512 + 173, 484, mode},
        {"full screen toggle", double(menu.w), 768.0 - menu.h, menu},
        {"close button", 1024.0 - menu.w, 768.0 - menu.h, menu},
        {"lives heart", 1024.0 - heart.w, double(heart.h), heart},
        {"score stone", 512, 307, stone},
        {"start button", 512 - play.w / 1.5, 384 + 2.0 * play.h - 60, play},
        {"scores button", 512 + play.w / 1.5, 384 + 2.0 * play.h - 60, play},
    };
    for (const Placed& p : placed) {
        EXPECT_GT(p.r.w, 0) << p.what;
        // Half the frame's size either way from its centre must stay within 0 to 1024 across and 0
        // to 768 down.
        EXPECT_TRUE(p.cx - p.r.w / 2.0 >= 0 && p.cx + p.r.w / 2.0 <= 1024 && p.cy - p.r.h / 2.0 >= 0 &&
                    p.cy + p.r.h / 2.0 <= 768)
            << p.what << " (" << p.r.w << "x" << p.r.h << ") does not fit on the screen";
    }
    // The hint's bottom edge must not pass the mode buttons' top edge, both placed about their
    // centres.
    EXPECT_LE(384 + hint.h / 2.0, 484 - mode.h / 2.0) << "the hint runs into the mode buttons";
    EXPECT_LE(512 - play.w / 1.5 + play.w / 2.0, 512 + play.w / 1.5 - play.w / 2.0)
        << "the game-over buttons overlap";
    // Example with a button 60 high: the buttons' top edge is 384 + 120 - 60 - 30 = 414, so the
    // stone may be at most 214 high.
    EXPECT_LE(307 + stone.h / 2.0, 384 + 2.0 * play.h - 60 - play.h / 2.0)
        << "the game-over buttons overlap the score stone";
    // This allows a stone at most (768 - 100) / 2 = 334 high.
    EXPECT_LE(2 * stone.h + 100, 768) << "two score boxes and the title do not fit the high-score screen";
}

// ---- other images ------------------------------------------------------------

TEST(AssetImagesTest, ParticlesAreSmallPngsWithSoftAlpha) {
    for (const char* id : {"img/particles/rs1.png", "img/particles/rs2.png", "img/particles/rs3.png"}) {
        SCOPED_TRACE(id);
        // The size is read from the header before decoding, so a file that is not a PNG fails here
        // with a plain message.
        const auto [w, h] = pngSize(assetPath(id));
        ASSERT_GT(w, 0) << "not a PNG";
        EXPECT_LE(w, 128);
        EXPECT_LE(h, 128);
        SurfacePtr s = loadRgba(assetPath(id));
        ASSERT_TRUE(s) << IMG_GetError();
        int clear = 0, solid = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const uint8_t a = pixel(s.get(), x, y)[3];
                clear += a == 0;
                // Alpha above 128 counts as visible; partly transparent pixels count as neither
                // clear nor solid.
                solid += a > 128;
            }
        EXPECT_GT(clear, 0) << "no transparent pixels";
        EXPECT_GT(solid, 0) << "nothing visible";
    }
}

// ---- sounds ------------------------------------------------------------------

struct SoundCase {
    const char* name;
    double maxSeconds;
};

// maxSeconds is the longest each decoded sound may last in SoundsDecodeShortAndUnclipped.
const SoundCase SOUNDS[] = {
    {"buttons", 0.15}, {"cheer", 0.8}, {"cheering_crowd", 2.5}, {"crash", 0.8},
    {"flap", 0.3},     {"ouch", 0.6},  {"smash", 0.6},          {"success", 0.6},
};

TEST(AssetSoundsTest, EverySoundIsOggVorbisAt44100) {
    for (const SoundCase& c : SOUNDS) {
        SCOPED_TRACE(c.name);
        const std::string data = readFile(assetPath(std::string("sounds/") + c.name + ".ogg"));
        ASSERT_GE(data.size(), 64u) << "missing or empty";
        EXPECT_EQ(data.compare(0, 4, "OggS"), 0) << "no Ogg page at the start";
        // The first page carries the Vorbis identification header.
        const size_t id = data.find("\x01vorbis");
        ASSERT_NE(id, std::string::npos) << "no Vorbis identification header";
        ASSERT_LT(id, 200u);
        // The identification packet opens with the type byte 1 and "vorbis". After those 7 bytes
        // come a 4-byte version, the channel count at offset 4 and the little-endian 32-bit sample
        // rate at offsets 5 to 8.
        const uint8_t* p = reinterpret_cast<const uint8_t*>(data.data()) + id + 7;
        const int channels = p[4];
        // p[8] is widened to uint32_t before the shift by 24; the lower bytes promote to int and
        // fit without it.
        const uint32_t rate = p[5] | (p[6] << 8) | (p[7] << 16) | (uint32_t(p[8]) << 24);
        EXPECT_TRUE(channels == 1 || channels == 2) << channels;
        EXPECT_EQ(rate, 44100u);
    }
}

TEST(AssetSoundsTest, SoundsDecodeShortAndUnclipped) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // keeps a driver chosen by the caller
    // With no device, even a dummy one, the test skips rather than fails; the header checks above
    // need no audio.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        GTEST_SKIP() << "no audio device: " << SDL_GetError();
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The device may not grant 44100 Hz stereo 16-bit; chunks are converted to what was opened, so
    // durations use these values.
    Mix_QuerySpec(&freq, &format, &channels);
    const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
    for (const SoundCase& c : SOUNDS) {
        SCOPED_TRACE(c.name);
        Mix_Chunk* chunk = Mix_LoadWAV(assetPath(std::string("sounds/") + c.name + ".ogg").c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        // Example: 88200 bytes at 44100 Hz, 2 channels and 2 bytes per sample last 0.5 s.
        const double seconds = double(chunk->alen) / (double(freq) * channels * bytes);
        EXPECT_GT(seconds, 0.03);
        EXPECT_LE(seconds, c.maxSeconds);
        double peak = 0;
        if (format == AUDIO_S16SYS) {
            const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
            // alen / 2 samples of 2 bytes each; peak is measured against full scale, 32768.
            for (Uint32 i = 0; i < chunk->alen / 2; ++i) peak = std::max(peak, std::abs(s[i]) / 32768.0);
        } else if (format == AUDIO_F32SYS) {
            const auto* s = reinterpret_cast<const float*>(chunk->abuf);
            for (Uint32 i = 0; i < chunk->alen / 4; ++i) peak = std::max(peak, double(std::fabs(s[i])));
        } else {
            peak = 0.5;  // another device format: the header checks above still hold
        }
        EXPECT_GT(peak, 0.1) << "nearly silent";
        EXPECT_LT(peak, 0.95) << "clips or nearly clips";
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// ---- font and texts ------------------------------------------------------------

TEST(AssetTextsTest, FontIsTrueTypeWithItsLicenceBeside) {
    const std::string font = readFile(assetPath("fnt/calibrib.ttf"));
    ASSERT_GE(font.size(), 1000u);
    // A TrueType file starts with the version 0x00010000; the string is built with length 4
    // because it contains zero bytes.
    EXPECT_EQ(font.compare(0, 4, std::string("\x00\x01\x00\x00", 4)), 0) << "not a TrueType font";
    const std::string licence = readFile(assetPath("fnt/Carlito-OFL.txt"));
    EXPECT_NE(licence.find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos);
}

// Reads a store file: the root's element children with an id, by id.
std::map<std::string, std::string> readStore(const std::string& id, pugi::xml_parse_result& result) {
    pugi::xml_document doc;
    // A failed load leaves the document empty; document_element is then a null node with no
    // children, so the map comes back empty.
    result = doc.load_file(assetPath(id).c_str());
    std::map<std::string, std::string> out;
    for (pugi::xml_node n : doc.document_element().children()) {
        // Only element children with an id are kept, and a later duplicate id replaces an earlier
        // one. text() reads the first text or CDATA child, so an entry holding only markup reads
        // as empty.
        if (n.type() == pugi::node_element && n.attribute("id")) out[n.attribute("id").as_string()] = n.text().get();
    }
    return out;
}

TEST(AssetTextsTest, ConfigNamesTheEnglishUsLocale) {
    pugi::xml_parse_result result;
    auto config = readStore("global/config.xml", result);
    // The parse result is checked here because readStore returns an empty map, not an error, for a
    // broken file.
    ASSERT_TRUE(result) << result.description();
    EXPECT_EQ(config["language"], "en");
    EXPECT_EQ(config["country"], "US");
}

TEST(AssetTextsTest, TextFileHasEveryIdTheGameReads) {
    pugi::xml_parse_result result;
    auto texts = readStore("localized/en-US/text/text.xml", result);
    ASSERT_TRUE(result) << result.description();
    for (const char* id : {"advanced", "best", "classic", "game_over", "high_scores", "high_scores_enter_name",
                           "player_name", "score", "trophy"}) {
        auto it = texts.find(id);
        ASSERT_NE(it, texts.end()) << "missing text " << id;
        // An empty value fails too: that is what an id whose entry holds no text reads as.
        EXPECT_FALSE(it->second.empty()) << id;
    }
}

}  // namespace
