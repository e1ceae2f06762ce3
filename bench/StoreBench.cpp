// The store record under load.
// - The record calls the game makes every frame (both scores saved with
//   their best-score rule, the display state read) on a record of 200,000
//   names, most of them unknown to the game, beside a record of ten, timed
//   alternately: their ratio should stay near one. (The game's own record of
//   eight names is searched name by name, faster still.)
// - Decoding records of N names, ordinary or all sharing one value of the
//   standard string hash, at two sizes: time should grow with N alone.
// - Decoding the densest records that fit the file's 4 MB cap.
// - A record of one long text and a quarter as many references to it as it
//   has bytes, at 64 kB to 4 MB: written back (the save on quitting), and as
//   the best classic row's name, the high-score screen filled and drawn.
//   Time should grow with the size at most.
// - Records whose field names are long texts named again and again (in one
//   object, in many, written out twice alike or alike but the end), at 64 kB
//   to 4 MB, decoded: time should grow with the size at most.
// - Records of empty objects or arrays nested 198 deep, at 64 kB to 4 MB,
//   decoded and written back (every start writes the save before its first
//   frame): time should grow with the size, as for a record as flat.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Alternate.h"
#include "GameScene.h"
#include "game/Player.h"
#include "platform/flash/net/SharedObject.h"
#include "platform/flash/net/StoreFile.h"
#include "platform/flash/net/StoreFormat.h"
#include "screens/HighScoresUI.h"
#include "support/DeepRecords.h"
#include "support/NameRecords.h"
#include "support/ReferenceRecords.h"
#include "support/StdHashCollisions.h"

namespace {

namespace tw = com::quillonworks::tumblewing;
using flash::net::SharedObject;
using flash::net::StoreFile;
using flash::net::StoreFormat;
using haxe::Dynamic;

// A record as a start leaves it, after `unknown` names the game never reads.
std::shared_ptr<SharedObject> recordWith(int unknown) {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "skitter-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        setenv("XDG_DATA_HOME", pattern.c_str(), 1);  // nothing is flushed; no file is read
        return pattern;
    }();
    auto so = SharedObject::getLocal("bench_" + std::to_string(unknown));
    for (int i = 0; i < unknown; ++i) so->data.setField("u" + std::to_string(1000000 + i), i);
    tw::Player::so = so;
    tw::Player::saveClassicScore(0);
    tw::Player::saveAdvancedScore(0);
    tw::Player::saveCountHearth(3);
    so->data.setField("displayState", 0);
    return so;
}

void frameCalls(const std::shared_ptr<SharedObject>& so, int frames) {
    tw::Player::so = so;
    for (int i = 0; i < frames; ++i) {
        tw::Player::saveClassicScore(i & 15);
        tw::Player::saveAdvancedScore(i * 16);
        benchmark::DoNotOptimize(tw::Player::loadDisplayState());
    }
}

void BM_RecordFrameCallsManyNamesOverFew(benchmark::State& state) {
    static auto many = recordWith(200000 - 6);
    static auto few = recordWith(4);  // with the game's six: ten names
    constexpr int kFrames = 1000;
    skitter_bench::timeAlternately(
        state, "ms per 1000 frames, 200000 names", [] { frameCalls(many, kFrames); },
        "ms per 1000 frames, 10 names", [] { frameCalls(few, kFrames); });
    tw::Player::so.reset();
}
BENCHMARK(BM_RecordFrameCallsManyNamesOverFew)->Unit(benchmark::kMillisecond);

std::string recordOfNames(bool colliding, int count) {
    std::vector<std::string> names;
    if (colliding) {
        names = skitter_test::stdHashCollisions(static_cast<std::size_t>(count));
    } else {
        for (int i = 0; i < count; ++i) names.push_back(std::string(8, 'k') + std::to_string(10000000 + i));
    }
    Dynamic record = Dynamic::object();
    for (const std::string& name : names) record.setField(name, 0);
    return StoreFormat::encode(record);
}

void BM_DecodeNames(benchmark::State& state) {
    const std::string text = recordOfNames(state.range(0) != 0, static_cast<int>(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(StoreFormat::decode(text));
    state.SetLabel(state.range(0) ? "sharing one std::hash" : "ordinary");
    // Seconds per name, shown with an SI prefix: the same at both sizes when decoding is linear.
    state.counters["per name"] = benchmark::Counter(static_cast<double>(state.range(1)),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_DecodeNames)->ArgsProduct({{0, 1}, {25000, 100000}})->Unit(benchmark::kMillisecond);

// The densest forms the writer makes, each repeated to just under the cap.
std::string densest(int shape) {
    const std::size_t room = StoreFile::MAX_SIZE - 2;
    std::string text;
    switch (shape) {
        case 0: return "a" + std::string(room - 1, 'z') + "h";  // one-letter elements
        case 1:
            text = "a";
            while (text.size() + 2 < room) text += "ah";  // empty arrays
            return text + "h";
        case 2:
            text = "a";
            while (text.size() + 2 < room) text += "og";  // empty objects
            return text + "h";
        case 3: {
            text = "o";  // distinct short names
            for (int i = 0; text.size() + 16 < room; ++i) text += "y7:" + std::to_string(1000000 + i) + "z";
            return text + "g";
        }
        default: {
            text = "ay1:a";  // references to one text
            while (text.size() + 2 < room) text += "R0";
            return text + "h";
        }
    }
}

void BM_DecodeDensest(benchmark::State& state) {
    static const char* const names[] = {"one-letter elements", "empty arrays", "empty objects", "distinct names",
                                        "references"};
    const std::string text = densest(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto value = StoreFormat::decode(text);
        if (!value) state.SkipWithError("refused");
        benchmark::DoNotOptimize(value);
    }
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_DecodeDensest)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_EncodeReferences(benchmark::State& state) {
    const auto value = StoreFormat::decode(
        skitter_test::referencesRecord(skitter_test::ReferencesAt::ExtraField, static_cast<std::size_t>(state.range(0))));
    if (!value) {
        state.SkipWithError("refused");
        return;
    }
    std::size_t written = 0;
    for (auto _ : state) written = StoreFormat::encode(*value).size();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
}
BENCHMARK(BM_EncodeReferences)->RangeMultiplier(4)->Range(64 << 10, 4 << 20)->Unit(benchmark::kMillisecond);

// Decodes `text` at each iteration, counting its bytes.
void decodeEach(benchmark::State& state, const std::string& text, const char* label) {
    for (auto _ : state) {
        auto value = StoreFormat::decode(text);
        if (!value) state.SkipWithError("refused");
        benchmark::DoNotOptimize(value);
    }
    state.SetLabel(label);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_DecodeNameReferences(benchmark::State& state) {
    const auto shape = skitter_test::allNameShapes().at(static_cast<std::size_t>(state.range(0)));
    decodeEach(state, skitter_test::nameRecord(shape, static_cast<std::size_t>(state.range(1))).text,
               skitter_test::nameShapeLabel(shape));
}
BENCHMARK(BM_DecodeNameReferences)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(skitter_test::allNameShapes().size()) - 1, 1),
                   benchmark::CreateRange(64 << 10, 4 << 20, 4)})
    ->Unit(benchmark::kMillisecond);

void BM_DecodeDeep(benchmark::State& state) {
    const auto fill = static_cast<skitter_test::DeepFill>(state.range(0));
    decodeEach(state, skitter_test::deepRecord(fill, static_cast<std::size_t>(state.range(1))).text,
               skitter_test::deepFillLabel(fill));
}
BENCHMARK(BM_DecodeDeep)
    ->ArgsProduct({{0, 1}, benchmark::CreateRange(64 << 10, 4 << 20, 4)})
    ->Unit(benchmark::kMillisecond);

void BM_EncodeDeep(benchmark::State& state) {
    const auto fill = static_cast<skitter_test::DeepFill>(state.range(0));
    const std::string text = skitter_test::deepRecord(fill, static_cast<std::size_t>(state.range(1))).text;
    const auto value = StoreFormat::decode(text);
    if (!value) {
        state.SkipWithError("refused");
        return;
    }
    for (auto _ : state) {
        if (StoreFormat::encode(*value).size() != text.size()) state.SkipWithError("written back otherwise");
    }
    state.SetLabel(skitter_test::deepFillLabel(fill));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_EncodeDeep)
    ->ArgsProduct({{0, 1}, benchmark::CreateRange(64 << 10, 4 << 20, 4)})
    ->Unit(benchmark::kMillisecond);

// The game started on such a record (a scene per size, the last one kept):
// the high-score screen filled again and a frame drawn.
void BM_HighScoresWithReferencesAsName(benchmark::State& state) {
    static std::unique_ptr<skitter_bench::GameScene> scene;
    static std::int64_t sceneBytes = 0;
    if (!scene || sceneBytes != state.range(0)) {
        scene.reset();
        scene = std::make_unique<skitter_bench::GameScene>(skitter_test::referencesRecord(
            skitter_test::ReferencesAt::NameCell, static_cast<std::size_t>(state.range(0))));
        sceneBytes = state.range(0);
    }
    auto& screen = *scene->game->highScoresUI;
    for (auto _ : state) {
        screen.show();
        scene->frame();
    }
    state.counters["name_bytes"] = static_cast<double>(screen._namePlayer_1_ClassicTextTF->get_text().size());
}
BENCHMARK(BM_HighScoresWithReferencesAsName)->RangeMultiplier(4)->Range(64 << 10, 4 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
