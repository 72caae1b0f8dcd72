#pragma once
// A session of the editor with the additions around it, over a temporary
// track directory and a state directory of its own, for the tests of what
// the session tells the guide and keeps for the user.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "additions/session.hpp"
#include "additions/watched_dos.hpp"
#include "core/editor.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/dos/replaced_folder.hpp"
#include "platform/pc/pc.hpp"
#include "platform/key_codes.hpp"
#include "support/temp_dir.hpp"
#include "track/track_image.hpp"

namespace additions_test {

constexpr std::uint16_t alt_l = platform::keys::alt('L');
constexpr std::uint16_t alt_r = platform::keys::alt('R');
constexpr std::uint16_t alt_s = platform::keys::alt('S');

// A track of terrain 6 with element 24 at (2, 3).
inline std::string sample_track() {
    std::string bytes(track::track_size, '\0');
    for (std::size_t i = track::terrain_index(0, 0); i < track::track_size - 1; ++i) {
        bytes[i] = 6;
    }
    bytes[track::element_index(2, 3)] = 24;
    return bytes;
}

class GuideFacts : public testing::Test {
protected:
    GuideFacts() { test_support::write_file(dir / "alpha.trk", sample_track()); }

    void start(std::vector<const char*> arguments = {"alpha"}) { session.start_up(arguments); }
    // The keys as typed, then passes until they and their repeats are done.
    void press(std::initializer_list<std::uint16_t> codes) {
        for (const std::uint16_t code : codes) {
            pc.push_key(code);
        }
        while (pc.key_waiting() || e.keyboard.repeat_count > 1) {
            session.run_pass();
        }
    }
    const platform::GuideState& guide() { return session.guide(); }

    test_support::TempDir dir;
    platform::pc::Pc pc{platform::pc::vga_profile};
    platform::dos::HostDos dos{dir.path()};
    test_support::TempDir state;  // the user's state directory
    platform::dos::ReplacedFolder replaced{state.path() / "replaced"};
    additions::WatchedDos watched{dos, replaced};
    core::Editor e{platform::Services{pc, watched}};
    additions::Session session{e, pc.mouse(), watched, nullptr};
};

}  // namespace additions_test
