// Text that outside input fills, in the real game, headless:
// - one key typed into the name entry's field while it holds 999 or 1,000
//   characters, with the frame that shows it, timed alternately with a frame
//   that changes nothing (their difference is what the key costs);
// - the high-score screen shown while the record holds a 3 MB name, with the
//   frame that shows it;
// - Ctrl+V into the empty name entry with a clipboard of "Bad" and 1,000,000
//   bytes that are not UTF-8, with the frame that shows it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "Alternate.h"
#include "GameScene.h"
#include "game/Player.h"
#include "platform/flash/ui/Keyboard.h"
#include "screens/GameOverUI.h"
#include "screens/HighScoresUI.h"
#include "support/ClipboardHost.h"

namespace {

namespace tw = com::quillonworks::tumblewing;

// A classic table whose third row any run beats, so the name entry opens.
const char* const BEATABLE_TABLE = "oy18:classicScoresTableaay1:Ai-1hay1:Bi-2hay1:Ci-3hhg";

// A run that ends at once, the panel with its name entry open and focused,
// and a long name typed into it.
class NameEntryScene : public skitter_bench::GameScene {
public:
    NameEntryScene() : GameScene(BEATABLE_TABLE) {
        game->toStartGame();
        game->startClassicGame();
        for (int i = 0; i < 63 * 10 && !game->PAUSE; ++i) frame();
        for (int i = 0; i < 63; ++i) frame();
        auto& input = *game->gameOverStone->_inputEnterNameTextTF;
        if (!input.visible) throw std::runtime_error("the name entry did not open");
        const auto p = input.localToGlobal({input.get_width() / 2, input.get_height() / 2});
        platform::Runtime::get().click(p.x, p.y);  // focuses it and clears the placeholder
        std::string name;
        while (name.size() < 999) name += "Bartholomew Featherstonehaugh ";
        name.resize(999);
        platform::Runtime::get().textInput(name);
        frame();
    }

    flash::text::TextField& input() { return *game->gameOverStone->_inputEnterNameTextTF; }

    // One key at the caret (the end): a letter up to 1,000 characters, then
    // Backspace back to 999, so the length stays put however long it runs.
    void key() {
        if (input().get_text().size() >= 1000) {
            platform::Runtime::get().keyDown(flash::ui::Keyboard::BACKSPACE);
            platform::Runtime::get().keyUp(flash::ui::Keyboard::BACKSPACE);
        } else {
            platform::Runtime::get().textInput("a");
        }
    }
};

void BM_NameFieldKeyAt1000Chars(benchmark::State& state) {
    static NameEntryScene s;
    skitter_bench::timeAlternately(state, "key_and_frame_ms", [&] {
        s.key();
        s.frame();
    }, "frame_ms", [&] { s.frame(); });
    state.counters["chars"] = static_cast<double>(s.input().get_text().size());
}
BENCHMARK(BM_NameFieldKeyAt1000Chars)->Unit(benchmark::kMillisecond);

// A record whose best classic row is named with 3 MB of letters (stored as
// they are, so the file is about 3 MB, under the store's 4 MB limit).
std::string hugeName(char first) {
    std::string name(3 * 1000 * 1000, 'x');
    const std::string pattern = "SkitterBirdHD";
    for (std::size_t i = 0; i < name.size(); ++i) name[i] = pattern[i % pattern.size()];
    name[0] = first;
    return name;
}

class HugeNameScene : public skitter_bench::GameScene {
public:
    HugeNameScene()
        : GameScene("oy18:classicScoresTableaay" + std::to_string(hugeName('A').size()) + ":" + hugeName('A') +
                    "i15hay4:Birdi10hay2:HDi5hhg") {
        frame();
    }
};

void BM_HighScoresWithA3MBName(benchmark::State& state) {
    static HugeNameScene s;
    char first = 'A';
    for (auto _ : state) {
        // Off the clock: back to the mode choice, and a name that differs
        // from the one on screen, so showing sets and draws it afresh.
        state.PauseTiming();
        s.game->toStartGame();
        s.frame();
        first = first == 'A' ? 'B' : 'A';
        tw::Player::loadClassicScoreTable()[0][0] = hugeName(first);
        state.ResumeTiming();

        s.game->toSocialGame();
        s.frame();
    }
    const auto& cell = *s.game->highScoresUI->_namePlayer_1_ClassicTextTF;
    state.counters["name_bytes"] = static_cast<double>(cell.get_text().size());
}
BENCHMARK(BM_HighScoresWithA3MBName)->Unit(benchmark::kMillisecond);

void BM_NameFieldPasteOf1MBBadBytes(benchmark::State& state) {
    static NameEntryScene s;
    skitter_test::ClipboardHost host;
    host.clipboard = "Bad" + std::string(1000 * 1000, '\x80');
    double pasteMs = 0, frameMs = 0;
    using clock = std::chrono::steady_clock;
    for (auto _ : state) {
        state.PauseTiming();
        s.input().set_text("");
        s.frame();
        state.ResumeTiming();

        auto t0 = clock::now();
        platform::Runtime::get().setHost(&host);
        platform::Runtime::get().keyDown(flash::ui::Keyboard::V, true);
        platform::Runtime::get().setHost(nullptr);
        auto t1 = clock::now();
        s.frame();
        auto t2 = clock::now();
        pasteMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        frameMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    platform::Runtime::get().keyUp(flash::ui::Keyboard::V, true);
    const double n = static_cast<double>(state.iterations());
    state.counters["paste_ms"] = pasteMs / n;
    state.counters["frame_ms"] = frameMs / n;
    state.counters["name_bytes"] = static_cast<double>(s.input().get_text().size());
}
BENCHMARK(BM_NameFieldPasteOf1MBBadBytes)->Unit(benchmark::kMillisecond);

}  // namespace
