// Keys and mouse events through the editor, on every adapter, with and
// without a mouse, over a directory held in memory (memory_dos.hpp) of a few
// tracks and a font, and the tracks a save replaces kept in memory, both
// reset for every run: no system call on the way. The input is read as
// key_run.hpp says; fuzz_host_keys runs the same inputs over the host DOS,
// with the links and files no save may write through.
//
// After each run: every file of the seed is still there, each one that
// changed or appeared is a track of 1802 bytes under a track's name, and a
// seeded track that changed was kept first, unless the editor had loaded it.

#include <map>
#include <string>
#include <vector>

#include "harness.hpp"
#include "key_run.hpp"
#include "track/track_image.hpp"

namespace {

fuzz::MemoryDos& memory_dos() {
    static fuzz::MemoryDos dos = [] {
        fuzz::MemoryDos made;
        std::map<std::string, std::vector<std::uint8_t>> files = {
            {"ALPHA.TRK", fuzz::sample_track(1)},   {"BETA.TRK", fuzz::sample_track(2)},
            {"DEFAULT.TRK", fuzz::sample_track(3)}, {"ZARVEL.EVF", fuzz::sample_font()},
        };
        std::vector<std::uint8_t> short_track = fuzz::sample_track(5);
        short_track.resize(1000);
        files["SHORT.TRK"] = short_track;
        std::vector<std::uint8_t> longer = fuzz::sample_track(6);
        longer.resize(2000, 0xEE);
        files["LONGER.TRK"] = longer;
        made.seed(files);
        return made;
    }();
    return dos;
}

void check_files(const fuzz::MemoryDos& dos, const fuzz::MemoryKeptCopies& kept) {
    fuzz::check(kept.pending() == 0, "a kept copy was left neither counted nor dropped");
    for (const auto& [name, bytes] : dos.seeded()) {
        const auto now = dos.files().find(name);
        fuzz::check(now != dos.files().end(), ("a file went: " + name.text()).c_str());
        // A track replaced was kept first, unless it was the editor's own,
        // loaded in this run.
        if (now->second != bytes && !dos.was_opened_for_reading(name)) {
            fuzz::check(kept.holds_counted(bytes), ("replaced with no copy kept: " + name.text()).c_str());
        }
    }
    for (const auto& [name, bytes] : dos.files()) {
        const auto seeded = dos.seeded().find(name);
        if (seeded == dos.seeded().end() || seeded->second != bytes) {
            fuzz::check(name.ext == "TRK", ("a file that is no track was written: " + name.text()).c_str());
            fuzz::check(bytes.size() == track::track_size, ("a track of the wrong size: " + name.text()).c_str());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare_process();
    if (size == 0) {
        return 0;
    }
    const fuzz::KeyRun run = fuzz::decode_key_run(data, size);
    fuzz::MemoryDos& dos = memory_dos();
    static fuzz::MemoryKeptCopies kept;
    bool may_have_written = false;
    {
        fuzz::Session session(dos, kept, *run.profile, run.mouse);
        session.run(run.arguments, run.tokens);
        may_have_written = session.may_have_written();
    }
    if (may_have_written) {
        check_files(dos, kept);
    }
    return 0;
}
