// In-process figures for the editor on the emulated PC: key events handled a
// second, alone and with the additions beside it (the history's steps and
// the guide's facts after every pass), a full redraw, a paste and a fill of
// the whole grid, a load and a save, the track list of a directory of
// 10,000 files, and in it a reading of the index against a name's spellings.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "additions/blocks.hpp"
#include "additions/session.hpp"
#include "additions/watched_dos.hpp"
#include "files/load_save.hpp"
#include "files/track_list.hpp"
#include "core/editor.hpp"
#include "platform/dos/directory_index.hpp"
#include "platform/dos/directory_spellings.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/dos/replaced_folder.hpp"
#include "platform/dos/unique_fd.hpp"
#include "platform/pc/pc.hpp"
#include "shell/main_loop.hpp"
#include "support/temp_dir.hpp"
#include "track/draw.hpp"

namespace {

namespace fs = std::filesystem;

using test_support::TempDir;

void write_track(const fs::path& path, std::uint8_t salt) {
    std::string bytes(1802, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>((i * 7 + salt) % 201);
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

// A keyboard that never runs dry: each empty poll gets the next key of the
// stream, round and round.
class EndlessKeys final : public platform::FrontEnd {
public:
    EndlessKeys(platform::pc::Pc& pc, std::vector<std::uint16_t> keys) : pc_(pc), keys_(std::move(keys)) {}
    void pump(bool) override {
        pc_.push_key(keys_[next_]);
        next_ = (next_ + 1) % keys_.size();
        ++delivered_;
    }
    void suspend() override {}
    void resume() override {}
    std::uint64_t delivered() const { return delivered_; }

private:
    platform::pc::Pc& pc_;
    std::vector<std::uint16_t> keys_;
    std::size_t next_ = 0;
    std::uint64_t delivered_ = 0;
};

// Movement, counts, placements and typing, as a user mixes them.
const std::vector<std::uint16_t> mixed_keys = {
    0x4D00, 0x5000, 0x0335, 0x4D00,          // Right, Down, 5 Right
    0x1C0A, 0x4B00, 0x1C0D, 0x1C0D,          // LF (pick), Left, Enter, Enter (place)
    0x0433, 0x1C0D, 0x4800, 0x5100,          // 3 Enter, Up, PgDn
    0x1E61, 0x3062, 0x2E63, 0x4700,          // a b c (typing where the cursor is), Home
    0x0232, 0x0B30, 0x4F00, 0x1C0D,          // 20 End, Enter
};

struct Rig {
    explicit Rig(const fs::path& dir, std::vector<const char*> arguments = {"bench"})
        : dos(dir), editor(platform::Services{pc, dos}) {
        shell::start_up(editor, arguments);
    }
    platform::pc::Pc pc;
    platform::dos::HostDos dos;
    core::Editor editor;
};

void key_events(benchmark::State& state) {
    TempDir dir;
    write_track(dir.path() / "BENCH.TRK", 1);
    Rig rig(dir.path());
    EndlessKeys keys(rig.pc, mixed_keys);
    rig.pc.attach(&keys);
    std::uint64_t passes = 0;
    for (auto _ : state) {
        shell::run_pass(rig.editor);
        ++passes;
    }
    state.counters["passes/s"] = benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kIsRate);
    state.counters["keys/s"] = benchmark::Counter(static_cast<double>(keys.delivered()), benchmark::Counter::kIsRate);
}
BENCHMARK(key_events);

// The same keys through the session that trkedit runs: after every pass the
// steps of the history are kept and the guide's facts gathered for the
// monitor, which shows a guide; and as trkedit-headless runs it, whose
// monitor shows none, so that no facts are gathered.
void run_session(benchmark::State& state, bool monitor_shows_guide) {
    TempDir dir;
    write_track(dir.path() / "BENCH.TRK", 1);
    platform::pc::Pc pc;
    platform::dos::HostDos dos(dir.path());
    platform::dos::ReplacedFolder replaced;
    additions::WatchedDos watched(dos, replaced);
    core::Editor editor(platform::Services{pc, watched});
    EndlessKeys keys(pc, mixed_keys);
    additions::Session session(editor, pc.mouse(), watched, monitor_shows_guide ? &keys : nullptr);
    const char* arguments[] = {"bench"};
    session.start_up(arguments);
    pc.attach(&keys);
    std::uint64_t passes = 0;
    for (auto _ : state) {
        session.run_pass();
        ++passes;
    }
    state.counters["passes/s"] = benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kIsRate);
    state.counters["keys/s"] = benchmark::Counter(static_cast<double>(keys.delivered()), benchmark::Counter::kIsRate);
}

void session_key_events(benchmark::State& state) { run_session(state, true); }
void headless_session_key_events(benchmark::State& state) { run_session(state, false); }
BENCHMARK(headless_session_key_events);
BENCHMARK(session_key_events);

// The guide's look at the file the next save writes, made whenever the name
// changes: a letter typed into the name field and taken back, round and
// round, so that every pass with a letter names another file, this track's
// own (BENCH) or one not there yet (BENCX). A monitor shows the guide.
void name_typed_with_guide(benchmark::State& state) {
    TempDir dir;
    write_track(dir.path() / "BENCH.TRK", 1);
    platform::pc::Pc pc;
    platform::dos::HostDos dos(dir.path());
    platform::dos::ReplacedFolder replaced;
    additions::WatchedDos watched(dos, replaced);
    core::Editor editor(platform::Services{pc, watched});
    EndlessKeys keys(pc, {0x2348, 0x4B00, 0x2D58, 0x4D00});  // H, Left, X, Right: back where it began
    additions::Session session(editor, pc.mouse(), watched, &keys);
    const char* arguments[] = {"bench"};
    session.start_up(arguments);
    editor.cursor = {.offset = 72, .step = 2, .column = 36, .row = 0};  // the name's fifth letter
    pc.attach(&keys);
    std::uint64_t passes = 0;
    for (auto _ : state) {
        session.run_pass();
        ++passes;
    }
    state.counters["passes/s"] = benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kIsRate);
}
BENCHMARK(name_typed_with_guide);

void full_redraw(benchmark::State& state) {
    TempDir dir;
    write_track(dir.path() / "BENCH.TRK", 2);
    Rig rig(dir.path());
    for (auto _ : state) {
        track::full_redraw(rig.editor);
    }
}
BENCHMARK(full_redraw);

// Alt-V of a 30 by 30 piece at 0,0 over a track that differs in every cell
// (put back before each paste), and over one that already holds the piece:
// the first draws all 900 grid cells, the second none; both against
// full_redraw's 1200 cells.
void whole_grid_paste(benchmark::State& state) {
    const bool changes = state.range(0) != 0;
    TempDir dir;
    write_track(dir.path() / "BENCH.TRK", 5);
    Rig rig(dir.path());
    additions::Blocks blocks;
    blocks.act(rig.editor, additions::block_key, {0, 0}, rig.dos);
    blocks.act(rig.editor, additions::copy_key, {29, 29}, rig.dos);
    track::TrackImage other = rig.editor.track;
    for (std::uint8_t y = 0; y < track::grid_size; ++y) {
        for (std::uint8_t x = 0; x < track::grid_size; ++x) {
            track::set_element(other, x, y, static_cast<std::uint8_t>(track::element(other, x, y) + 1));
        }
    }
    for (auto _ : state) {
        if (changes) {
            rig.editor.track = other;
        }
        blocks.act(rig.editor, additions::paste_key, {0, 0}, rig.dos);
    }
}
BENCHMARK(whole_grid_paste)->Arg(1)->Arg(0)->ArgName("changes");

// Alt-F over the block of the whole grid, the terrain source switched
// between two palette cells so every fill changes all 900 cells.
void whole_grid_fill(benchmark::State& state) {
    TempDir dir;
    write_track(dir.path() / "BENCH.TRK", 6);
    Rig rig(dir.path());
    additions::Blocks blocks;
    blocks.act(rig.editor, additions::block_key, {0, 0}, rig.dos);
    std::uint8_t source = 31;  // terrain 3 and terrain 2, row 7 of the panel
    for (auto _ : state) {
        rig.editor.picked = {source, 7};
        source = source == 31 ? 32 : 31;
        blocks.act(rig.editor, additions::fill_key, {29, 29}, rig.dos);
    }
}
BENCHMARK(whole_grid_fill);

void load(benchmark::State& state) {
    TempDir dir;
    write_track(dir.path() / "BENCH.TRK", 3);
    Rig rig(dir.path());
    for (auto _ : state) {
        files::load(rig.editor);
    }
}
BENCHMARK(load);

// Every save is synced to the disk before it is renamed into place.
void save(benchmark::State& state) {
    TempDir dir;
    write_track(dir.path() / "BENCH.TRK", 4);
    Rig rig(dir.path());
    for (auto _ : state) {
        files::save(rig.editor);
    }
}
BENCHMARK(save)->Unit(benchmark::kMicrosecond);

void make_tracks(const fs::path& dir, int count) {
    for (int i = 0; i < count; ++i) {
        std::array<char, 16> name{};
        std::snprintf(name.data(), name.size(), "t%05d.trk", i);
        std::ofstream(dir / name.data()) << 'x';
    }
}

// 10,000 track files, of which the page shows the first 120.
void track_list_10000(benchmark::State& state) {
    TempDir dir;
    make_tracks(dir.path(), 10000);
    Rig rig(dir.path(), {"-n"});
    for (auto _ : state) {
        files::track_list(rig.editor);
    }
}
BENCHMARK(track_list_10000)->Unit(benchmark::kMillisecond);

// What a lookup weighs between the index and the spellings: one reading of
// the index of 10,000 tracks (its time ahead of the clock, so that none is
// ever trusted and each is read again), and the 512 spellings of a name no
// file has, each looked up before (the kernel remembers they are not there).
void index_reading_10000(benchmark::State& state) {
    TempDir dir;
    make_tracks(dir.path(), 10000);
    const fs::file_time_type ahead = fs::file_time_type::clock::now() + std::chrono::hours(1);
    fs::last_write_time(dir.path(), ahead);
    const platform::dos::UniqueFd fd(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st {};
    ::fstat(fd.get(), &st);
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::dos::fresh_index(fd.get(), nullptr));
    }
    state.counters["bytes_of_directory"] = static_cast<double>(st.st_size);
    state.counters["entries/s"] = benchmark::Counter(10000.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(index_reading_10000)->Unit(benchmark::kMillisecond);

void spellings_not_there_10000(benchmark::State& state) {
    TempDir dir;
    make_tracks(dir.path(), 10000);
    const platform::dos::UniqueFd fd(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const platform::dos::DosName name{"ZARVEL", "EVF"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::dos::entry_by_spelling(fd.get(), name, 512));
    }
    state.counters["spellings/s"] = benchmark::Counter(512.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(spellings_not_there_10000)->Unit(benchmark::kMicrosecond);

// The same for names never asked for before: the 16 spellings of another
// name at each iteration, as a start meets them.
void spellings_first_time_10000(benchmark::State& state) {
    TempDir dir;
    make_tracks(dir.path(), 10000);
    const platform::dos::UniqueFd fd(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    unsigned next = static_cast<unsigned>(::getpid()) % 1000U * 10000U;
    for (auto _ : state) {
        std::array<char, 16> base{};
        std::snprintf(base.data(), base.size(), "Z%07u", next++ % 10000000U);
        benchmark::DoNotOptimize(platform::dos::entry_by_spelling(fd.get(), {base.data(), "EVF"}, 16));
    }
    state.counters["spellings/s"] = benchmark::Counter(16.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(spellings_first_time_10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
