// Keys and mouse events through the editor over the host DOS, on every
// adapter, with and without a mouse, in a directory of a few tracks, a font,
// and the links and files that are not tracks that no save may write
// through (file_oracle.hpp). fuzz_keys runs the same inputs over a
// directory in memory, many times faster.
//
// Byte 0: adapter (mod 6), mouse driver ((/6) mod 2), command line ((/12)
// mod 3: none, "-n", a track name). Then one event per byte, by its top
// three bits: 0-1 a named key, 2 a typed character (next byte), 3 a digit,
// 4 a click (next two bytes: column, row), 5 a hold, 6 an idle pass, 7 any
// BIOS code but FFFFh (next two bytes).
//
// The directory is made once per process; a run that opened nothing for
// writing left it as it was, and after one that did the oracle looks at
// every file and puts the directory back.

#include <set>
#include <string>

#include "file_oracle.hpp"
#include "harness.hpp"
#include "key_run.hpp"

namespace {

// The sandbox every run of the process shares, seeded and pictured once.
struct Workspace {
    Workspace() {
        fuzz::seed_files(box);
        oracle.plant_hazards();
        names = box.names();
        oracle.take_picture();
    }
    fuzz::Sandbox box;
    fuzz::FileOracle oracle{box};
    std::set<std::string> names;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare_process();
    if (size == 0) {
        return 0;
    }
    const fuzz::KeyRun run = fuzz::decode_key_run(data, size);

    static Workspace workspace;
    bool may_have_written = false;
    {
        fuzz::Session session(workspace.box, *run.profile, run.mouse);
        session.run(run.arguments, run.tokens);
        may_have_written = session.may_have_written();
    }
    if (may_have_written) {
        workspace.box.check_untouched_outside(workspace.names);
        workspace.oracle.check();
        workspace.oracle.restore();
        fuzz::clear_kept_copies();
    }
    return 0;
}
