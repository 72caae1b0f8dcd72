// The bytes of a track file, loaded at start-up, saved back, loaded again.
// A file of 1802 bytes or more loads its first 1802 bytes and saves them
// back exactly; a shorter one is refused and leaves the TrackImage as it was.

#include <algorithm>

#include "file_oracle.hpp"
#include "harness.hpp"
#include "platform/key_codes.hpp"
#include "support/temp_dir.hpp"

namespace {

constexpr std::size_t max_file = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare_process();
    const std::span<const std::uint8_t> file(data, std::min(size, max_file));
    fuzz::Sandbox box;
    box.write("T.trk", file);
    fuzz::FileOracle oracle(box);
    const auto before = box.names();
    oracle.take_picture();
    {
        fuzz::Session session(box, platform::pc::vga_profile, true);
        const track::TrackImage empty = session.editor().track;
        session.run({"t"}, {});
        const bool whole = file.size() >= track::track_size;
        fuzz::check(session.status() == (whole ? fuzz::loaded : fuzz::not_found), "wrong load status");
        const auto& bytes = session.editor().track.bytes;
        if (whole) {
            fuzz::check(std::equal(bytes.begin(), bytes.end(), file.begin()), "loaded bytes differ from the file");
        } else {
            fuzz::check(session.editor().track.bytes == empty.bytes, "a refused load changed the TrackImage");
        }
    }
    {
        // Saved and loaded again by a fresh editor: the same bytes.
        fuzz::Session session(box, platform::pc::vga_profile, true);
        session.run({"t"}, {fuzz::key(platform::keys::alt('S')), fuzz::key(platform::keys::alt('L'))});
        // The save made the file whole whatever it held before.
        fuzz::check(session.status() == fuzz::loaded, "wrong status after save and load");
        const auto saved = test_support::file_bytes(box.work() / "T.trk");
        if (file.size() >= track::track_size) {
            fuzz::check(saved.size() == track::track_size &&
                            std::equal(saved.begin(), saved.end(), file.begin()),
                        "saved bytes differ from the loaded ones");
        }
        const auto& bytes = session.editor().track.bytes;
        fuzz::check(saved.size() == track::track_size && std::equal(bytes.begin(), bytes.end(), saved.begin()),
                    "the save did not write the TrackImage");
    }
    box.check_untouched_outside(before);
    oracle.check();
    // Every input saves over the same name, faster than the copies' serials
    // within one second can number them: a full second would refuse the save.
    fuzz::clear_kept_copies();
    return 0;
}
