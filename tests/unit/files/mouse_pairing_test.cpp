// Every operation that draws hides the pointer first and shows it again at
// its end, on success and on failure alike, so it is visible afterwards.

#include <cerrno>
#include <functional>

#include "editor_fixture.hpp"
#include "files/load_save.hpp"
#include "files/run_game.hpp"
#include "files/track_list.hpp"
#include "shell/main_loop.hpp"
#include "track/place.hpp"

namespace files_test {
namespace {

// Adds nothing to the fixture; it gives the suite its own name.
class PointerAfter : public EditorTest {};

// One editor goes through all the steps in order, so each starts from the page, cursor and files
// the previous ones left.
TEST_F(PointerAfter, EachTrackAndFileOperation) {
    track_file("alpha.trk", 1);
    shell::start_up(e, {});
    // Without a visible pointer to begin with, the checks below would say nothing about the steps,
    // so the test stops here.
    ASSERT_TRUE(pc.mouse().pointer_visible());

    // Sets the offset along with column and row, so that the three always name the same cell.
    const auto at = [&](std::uint8_t column, std::uint8_t row) {
        e.cursor.column = column;
        e.cursor.row = row;
        e.cursor.offset = static_cast<std::int16_t>(display::cell_offset(column, row));
    };
    const auto key = [&](std::uint16_t code) { e.keyboard.key_code = code; };
    // The lambdas run in the loop, not while the table is built: the EROFS fault is injected just
    // before the save meant to meet it.
    const struct {
        const char* what;
        std::function<void()> run;
    } steps[] = {
        {"list", [&] { files::track_list(e); }},
        {"load_listed", [&] { at(0, 0); files::load(e); }},
        {"load_missing", [&] { put(32, 0, "NONE    "); files::load(e); }},
        {"save", [&] { files::save(e); }},
        {"save_failing", [&] { dos.inject(platform::dos::Fault::fail(platform::dos::FaultPoint::open, EROFS)); files::save(e); }},
        {"place", [&] { at(5, 5); track::place(e); }},
        {"type_name", [&] { at(33, 0); key('q'); track::type_into_field(e); }},
        {"type_scenery", [&] { at(33, 1); key('C'); track::type_into_field(e); }},
        {"type_legend", [&] { at(33, 4); key('C'); track::type_into_field(e); }},
        {"game", [&] { files::run_game(e); }},
    };
    for (const auto& step : steps) {
        step.run();
        // EXPECT lets the remaining steps run after a failure.
        EXPECT_TRUE(pc.mouse().pointer_visible()) << step.what << ": counter " << pc.mouse().counter();
    }
}

}  // namespace
}  // namespace files_test
