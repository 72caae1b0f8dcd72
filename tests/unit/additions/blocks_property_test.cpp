// Whatever a session did to a track, the whole grid copied, a new track
// begun and the piece pasted at its corner give the grid back, cell for
// cell: the clipboard holds every element and terrain, Alt-N empties all
// of them, and a paste at 0,0 clips nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "additions/session.hpp"
#include "additions/watched_dos.hpp"
#include "core/editor.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/dos/replaced_folder.hpp"
#include "platform/key_codes.hpp"
#include "platform/pc/pc.hpp"
#include "platform/presentation/mouse_units.hpp"
#include "support/temp_dir.hpp"
#include "track/track_image.hpp"

namespace {

namespace keys = platform::keys;
namespace presentation = platform::presentation;

using Grid = std::array<std::uint8_t, 2 * track::grid_size * track::grid_size>;

Grid grid_of(const track::TrackImage& t) {
    Grid grid{};
    std::size_t i = 0;
    for (std::uint8_t y = 0; y < track::grid_size; ++y) {
        for (std::uint8_t x = 0; x < track::grid_size; ++x) {
            grid[i++] = track::element(t, x, y);
            grid[i++] = track::terrain(t, x, y);
        }
    }
    return grid;
}

// A fresh machine, directory and session for each random session.
class Machine {
public:
    // The keys as typed (a count with its key), then passes until they and
    // their repeats are done.
    void press(std::initializer_list<std::uint16_t> codes) {
        for (const std::uint16_t code : codes) {
            pc.push_key(code);
        }
        while (pc.key_waiting() || e.keyboard.repeat_count > 1) {
            session.run_pass();
        }
    }
    void click(std::uint16_t buttons, int column, int row) {
        pc.mouse().move_to(presentation::cell_centre_x(column), presentation::cell_centre_y(row));
        pc.mouse().set_buttons(buttons);
        session.run_pass();
        pc.mouse().set_buttons(0);
        session.run_pass();
    }

    // Keys and clicks of every kind that changes the track or the block,
    // none that reaches a file.
    void random_session(std::mt19937& random, int actions) {
        static constexpr std::array<std::uint16_t, 21> chosen = {
            keys::up, keys::down, keys::left, keys::right, keys::home, keys::end, keys::page_up, keys::page_down,
            keys::character('\r'), keys::character('\n'), keys::alt('B'), keys::alt('C'), keys::alt('K'),
            keys::alt('V'), keys::alt('F'), keys::alt('Z'), keys::alt('Y'), keys::function(7),
            keys::function(8), keys::insert, keys::del,
        };
        for (int i = 0; i < actions; ++i) {
            if (std::uniform_int_distribution<int>(0, 299)(random) == 0) {
                press({keys::alt('N')});  // seldom: it empties what the rest built
                continue;
            }
            const auto what = std::uniform_int_distribution<int>(0, 39)(random);
            if (what < 5) {
                const auto buttons = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(1, 2)(random));
                click(buttons, std::uniform_int_distribution<int>(0, 39)(random),
                      std::uniform_int_distribution<int>(0, 29)(random));
                continue;
            }
            const std::uint16_t key = chosen[std::uniform_int_distribution<std::size_t>(0, chosen.size() - 1)(random)];
            if (what < 9) {
                const auto count = static_cast<std::uint16_t>('0' + std::uniform_int_distribution<int>(2, 9)(random));
                press({count, key});
            } else {
                press({key});
            }
        }
    }

    test_support::TempDir dir;
    platform::pc::Pc pc{platform::pc::vga_profile};
    platform::dos::HostDos dos{dir.path()};
    platform::dos::ReplacedFolder replaced;
    additions::WatchedDos watched{dos, replaced};
    core::Editor e{platform::Services{pc, watched}};
    additions::Session session{e, pc.mouse(), watched, nullptr};
};

TEST(BlocksProperty, TheWholeGridCopiedIntoANewTrackComesBackWhole) {
    int varied = 0;  // sessions that left more than a handful of cells set
    // Every cell different from its neighbours, to begin with.
    std::string pattern(track::track_size, '\0');
    for (std::uint8_t y = 0; y < track::grid_size; ++y) {
        for (std::uint8_t x = 0; x < track::grid_size; ++x) {
            pattern[track::element_index(x, y)] = static_cast<char>((x + 2 * y) % 11 + 1);
            pattern[track::terrain_index(x, y)] = static_cast<char>((3 * x + y) % 5 + 1);
        }
    }
    for (unsigned seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE(seed);
        Machine m;
        test_support::write_file(m.dir / "pattern.trk", pattern);
        std::mt19937 random(seed);
        m.session.start_up(std::vector<const char*>{"pattern"});
        m.random_session(random, 150);

        // The cursor to 0,0 with no step, as a pick by click leaves it; any
        // block dropped; then the block 0,0 to 29,29 copied.
        m.click(presentation::right_button, 0, 0);
        if (m.session.blocks().mark()) {
            m.press({keys::alt('B')});
        }
        m.press({keys::alt('B'), '2', '9', keys::right, '2', '9', keys::down, keys::alt('C')});
        ASSERT_EQ(m.session.blocks().clipboard().width, track::grid_size);
        ASSERT_EQ(m.session.blocks().clipboard().height, track::grid_size);
        const Grid before = grid_of(m.e.track);
        const std::uint8_t scenery = track::scenery(m.e.track);
        varied += std::count_if(before.begin(), before.end(), [](std::uint8_t b) { return b != 0; }) > 20 ? 1 : 0;

        m.press({keys::alt('N')});
        EXPECT_EQ(grid_of(m.e.track), Grid{});
        EXPECT_EQ(track::scenery(m.e.track), scenery);
        m.click(presentation::right_button, 0, 0);
        m.press({keys::alt('V')});
        EXPECT_EQ(grid_of(m.e.track), before);
    }
    EXPECT_GT(varied, 20);  // the property was tried on grids worth copying
}

}  // namespace
