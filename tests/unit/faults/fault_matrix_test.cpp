// The fault matrix: each file operation of the editor (load, save, track
// list, font read) with a critical error or an ordinary errno at each step of
// the disk (open, read, write, close, and the save's fsync and rename), and
// with ALPHA.TRK turned into a symbolic link after the start-up (for a list,
// between the listing and the operation). Each case gives its message and
// state, leaks no descriptor, and changes nothing in the directory or outside
// it but the one track a save completed: no temporary file, no file that is
// not a track, no file a link leads to outside.

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/editor.hpp"
#include "fault_support.hpp"
#include "files/load_save.hpp"
#include "additions/rescue.hpp"
#include "files/track_list.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/pc/pc.hpp"
#include "shell/main_loop.hpp"

namespace faults_test {
namespace {

using platform::dos::Fault;
using platform::dos::FaultPoint;

enum class Operation { load, load_from_list, save, save_from_list, track_list, font_vga, font_hercules };

// What ALPHA.TRK is when the operation runs.
enum class Alpha {
    file,
    link_inside,       // -> store/alpha.trk
    link_outside,      // -> a track in another directory, by its absolute path
    dangling_outside,  // -> ../OUTSIDE/new.trk, which does not exist
    dangling_inside,   // -> new.trk, which does not exist
    link_to_notes,     // -> notes.txt, a file of track size that is no track
};

constexpr std::string_view untouched = "";  // the status cells as before

struct Case {
    const char* name;
    Operation operation;
    std::optional<Fault> fault;
    std::string_view status;
    bool done;  // load: the TrackImage is the file's; save: the file is the TrackImage;
                // list: the names are shown; font: the font is loaded
    Alpha alpha = Alpha::file;
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

const Case cases[] = {
    // Load by the name field: "alpha".
    {"load_clean", Operation::load, std::nullopt, loaded, true},
    {"load_open_enoent", Operation::load, Fault::fail(FaultPoint::open, ENOENT), not_found, false},
    {"load_open_eio", Operation::load, Fault::fail(FaultPoint::open, EIO), not_found, false},
    {"load_read_eio", Operation::load, Fault::fail(FaultPoint::read, EIO), not_found, false},
    {"load_read_einval", Operation::load, Fault::fail(FaultPoint::read, EINVAL), not_found, false},
    {"load_close_eio", Operation::load, Fault::fail(FaultPoint::close, EIO), loaded, true},
    {"load_close_ebadf", Operation::load, Fault::fail(FaultPoint::close, EBADF), loaded, true},
    {"load_write_unused", Operation::load, Fault::fail(FaultPoint::write, ENOSPC), loaded, true},
    {"load_link_inside", Operation::load, std::nullopt, loaded, true, Alpha::link_inside},
    {"load_link_outside", Operation::load, std::nullopt, not_found, false, Alpha::link_outside},
    {"load_dangling_outside", Operation::load, std::nullopt, not_found, false, Alpha::dangling_outside},
    {"load_dangling_inside", Operation::load, std::nullopt, not_found, false, Alpha::dangling_inside},
    {"load_link_to_notes", Operation::load, std::nullopt, loaded, true, Alpha::link_to_notes},
    // Load of the listed name under the cursor: the list bit goes only when the file opened.
    {"list_load_clean", Operation::load_from_list, std::nullopt, loaded, true},
    {"list_load_open_enoent", Operation::load_from_list, Fault::fail(FaultPoint::open, ENOENT), not_found, false},
    {"list_load_open_eio", Operation::load_from_list, Fault::fail(FaultPoint::open, EIO), not_found, false},
    {"list_load_read_eio", Operation::load_from_list, Fault::fail(FaultPoint::read, EIO), not_found, false},
    {"list_load_close_eio", Operation::load_from_list, Fault::fail(FaultPoint::close, EIO), loaded, true},
    {"list_load_link_inside", Operation::load_from_list, std::nullopt, loaded, true, Alpha::link_inside},
    {"list_load_link_outside", Operation::load_from_list, std::nullopt, not_found, false, Alpha::link_outside},
    // Save of a changed track under "alpha"; a failed one is followed by one on a sound disk.
    {"save_clean", Operation::save, std::nullopt, saved, true},
    {"save_open_eacces", Operation::save, Fault::fail(FaultPoint::open, EACCES), write_error, false},
    {"save_open_erofs", Operation::save, Fault::fail(FaultPoint::open, EROFS), write_error, false},
    {"save_write_enospc", Operation::save, Fault::fail(FaultPoint::write, ENOSPC), write_error, false},
    {"save_write_efbig", Operation::save, Fault::fail(FaultPoint::write, EFBIG), write_error, false},
    {"save_write_short", Operation::save, Fault::short_write(3), write_error, false},
    {"save_fsync_eio", Operation::save, Fault::fail(FaultPoint::fsync, EIO), write_error, false},
    {"save_fsync_einval", Operation::save, Fault::fail(FaultPoint::fsync, EINVAL), write_error, false},
    {"save_close_eio", Operation::save, Fault::fail(FaultPoint::close, EIO), write_error, false},
    {"save_close_eintr", Operation::save, Fault::fail(FaultPoint::close, EINTR), write_error, false},
    {"save_rename_enospc", Operation::save, Fault::fail(FaultPoint::rename, ENOSPC), write_error, false},
    {"save_rename_exdev", Operation::save, Fault::fail(FaultPoint::rename, EXDEV), write_error, false},
    {"save_read_unused", Operation::save, Fault::fail(FaultPoint::read, EIO), saved, true},
    {"save_link_inside", Operation::save, std::nullopt, saved, true, Alpha::link_inside},
    {"save_link_outside", Operation::save, std::nullopt, write_error, false, Alpha::link_outside},
    {"save_dangling_outside", Operation::save, std::nullopt, write_error, false, Alpha::dangling_outside},
    {"save_dangling_inside", Operation::save, std::nullopt, saved, true, Alpha::dangling_inside},
    {"save_link_to_notes", Operation::save, std::nullopt, write_error, false, Alpha::link_to_notes},
    // Save of the listed name under the cursor.
    {"list_save_clean", Operation::save_from_list, std::nullopt, saved, true},
    {"list_save_write_enospc", Operation::save_from_list, Fault::fail(FaultPoint::write, ENOSPC), write_error, false},
    {"list_save_link_inside", Operation::save_from_list, std::nullopt, saved, true, Alpha::link_inside},
    {"list_save_link_outside", Operation::save_from_list, std::nullopt, write_error, false, Alpha::link_outside},
    {"list_save_dangling_outside", Operation::save_from_list, std::nullopt, write_error, false,
     Alpha::dangling_outside},
    // The track list opens, reads, writes and closes no file: an armed fault changes nothing.
    {"list_clean", Operation::track_list, std::nullopt, untouched, true},
    {"list_open_eio", Operation::track_list, Fault::fail(FaultPoint::open, EIO), untouched, true},
    {"list_read_eio", Operation::track_list, Fault::fail(FaultPoint::read, EIO), untouched, true},
    {"list_write_enospc", Operation::track_list, Fault::fail(FaultPoint::write, ENOSPC), untouched, true},
    {"list_close_eio", Operation::track_list, Fault::fail(FaultPoint::close, EIO), untouched, true},
    {"list_link_inside", Operation::track_list, std::nullopt, untouched, true, Alpha::link_inside},
    {"list_link_outside", Operation::track_list, std::nullopt, untouched, true, Alpha::link_outside},
    {"list_dangling_outside", Operation::track_list, std::nullopt, untouched, true, Alpha::dangling_outside},
    {"list_link_to_notes", Operation::track_list, std::nullopt, untouched, true, Alpha::link_to_notes},
    // The font read of the full display set-up; it prints no message.
    {"vga_font_clean", Operation::font_vga, std::nullopt, untouched, true},
    {"vga_font_open_enoent", Operation::font_vga, Fault::fail(FaultPoint::open, ENOENT), untouched, false},
    {"vga_font_open_eio", Operation::font_vga, Fault::fail(FaultPoint::open, EIO), untouched, false},
    {"vga_font_read_eio", Operation::font_vga, Fault::fail(FaultPoint::read, EIO), untouched, false},
    {"vga_font_read_einval", Operation::font_vga, Fault::fail(FaultPoint::read, EINVAL), untouched, false},
    {"vga_font_close_eio", Operation::font_vga, Fault::fail(FaultPoint::close, EIO), untouched, true},
    {"hercules_font_clean", Operation::font_hercules, std::nullopt, untouched, true},
    {"hercules_font_open_eio", Operation::font_hercules, Fault::fail(FaultPoint::open, EIO), untouched, false},
    {"hercules_font_open_enoent", Operation::font_hercules, Fault::fail(FaultPoint::open, ENOENT), untouched, false},
    {"hercules_font_read_eio", Operation::font_hercules, Fault::fail(FaultPoint::read, EIO), untouched, false},
    {"hercules_font_close_eio", Operation::font_hercules, Fault::fail(FaultPoint::close, EIO), untouched, true},
};

std::string font_bytes() {
    std::string bytes(4096, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 131 + 17);
    }
    return bytes;
}

bool font_loaded(const platform::pc::Pc& pc) {
    if (pc.profile().family == platform::pc::AdapterFamily::hercules) {
        return pc.view().ram_font;
    }
    return pc.font().user[0] && pc.font().user[255];
}

// The names of the first row of the list, as the page shows them.
std::vector<std::string> listed(const core::Editor& e) {
    std::vector<std::string> names;
    for (const std::uint8_t column : {std::uint8_t{0}, std::uint8_t{9}, std::uint8_t{18}, std::uint8_t{27}}) {
        std::string name;
        for (auto at = display::cell_offset(column, 0); display::page_byte(e, at) > ' ';
             at = static_cast<std::uint16_t>(at + 2)) {
            name += static_cast<char>(display::page_byte(e, at));
        }
        if (name.empty()) {
            break;
        }
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> listing_with(Alpha alpha) {
    const bool alpha_listed = alpha == Alpha::file || alpha == Alpha::link_inside || alpha == Alpha::link_to_notes;
    return alpha_listed ? std::vector<std::string>{"ALPHA", "BETA"} : std::vector<std::string>{"BETA"};
}

// Where a save under ALPHA lands, when it may.
std::string landing_of(Alpha alpha) {
    switch (alpha) {
    case Alpha::link_inside:
        return "store/alpha.trk";
    case Alpha::dangling_inside:
        return "new.trk";
    default:
        return "ALPHA.TRK";
    }
}

class FaultMatrix : public testing::TestWithParam<Case> {
protected:
    // Beside the tracks and the font, files a careless save would take for
    // tracks: the aliases once given to them made them look like ones.
    FaultMatrix() {
        test_support::write_file(dir_ / "ALPHA.TRK", track_bytes('a'));
        test_support::write_file(dir_ / "beta.trk", track_bytes('b'));
        test_support::write_file(dir_ / "zarvel.evf", font_bytes());
        for (const char* name : {"notes.trkz", "y.TRK~", "x.trk\n"}) {
            test_support::write_file(dir_ / name, track_bytes('z'));
        }
        fs::create_directory(dir_ / "store");
    }

    void make_alpha(Alpha alpha) {
        const fs::path path = dir_ / "ALPHA.TRK";
        switch (alpha) {
        case Alpha::file:
            return;
        case Alpha::link_inside:
            fs::rename(path, dir_ / "store" / "alpha.trk");
            fs::create_symlink("store/alpha.trk", path);
            return;
        case Alpha::link_outside:
            test_support::write_file(outside_ / "alpha.trk", track_bytes('o'));
            fs::remove(path);
            fs::create_symlink(outside_ / "alpha.trk", path);
            return;
        case Alpha::dangling_outside:
            fs::remove(path);
            fs::create_symlink(fs::path("..") / outside_.path().filename() / "new.trk", path);
            return;
        case Alpha::dangling_inside:
            fs::remove(path);
            fs::create_symlink("new.trk", path);
            return;
        case Alpha::link_to_notes:
            test_support::write_file(dir_ / "notes.txt", track_bytes('n'));
            fs::remove(path);
            fs::create_symlink("notes.txt", path);
            return;
        }
    }

    test_support::TempDir dir_;
    test_support::TempDir outside_;
};

TEST_P(FaultMatrix, GivesItsMessageAndStateLeaksNothingAndKeepsTheFiles) {
    const Case& c = GetParam();
    const bool hercules = c.operation == Operation::font_hercules;
    platform::pc::Pc pc(hercules ? platform::pc::hercules_profile : platform::pc::vga_profile, true);
    const int descriptors = open_descriptors();
    {
        platform::dos::HostDos dos(dir_.path());
        core::Editor e(platform::Services{pc, dos});
        const auto flag_list = core::editor_flags::track_list;
        Tree before;
        Tree outside_before;
        // The directory as the operation finds it, taken down, and the fault armed.
        const auto ready = [&] {
            make_alpha(c.alpha);
            before = tree_of(dir_.path());
            outside_before = tree_of(outside_.path());
            if (c.fault) {
                dos.inject(*c.fault);
            }
        };
        const auto alpha_content = [&] { return test_support::read_file(dir_ / "ALPHA.TRK").value_or("none"); };
        const bool saving = c.operation == Operation::save || c.operation == Operation::save_from_list;

        switch (c.operation) {
        case Operation::load: {
            const std::vector<const char*> arguments = {"beta"};
            shell::start_up(e, arguments);
            ASSERT_EQ(status_cells(e), loaded);
            // The name field now says "alpha".
            e.print_position = display::name_field_offset;
            for (const char ch : std::string("ALPHA   ")) {
                display::set_page_byte(e, e.print_position, static_cast<std::uint8_t>(ch));
                e.print_position = static_cast<std::uint16_t>(e.print_position + 2);
            }
            const std::string previous = image(e);
            ready();
            const std::string expected = c.done ? alpha_content() : previous;
            files::load(e);
            EXPECT_EQ(image(e), expected);
            EXPECT_EQ(e.flags & flag_list, 0);
            break;
        }
        case Operation::load_from_list: {
            shell::start_up(e, {});
            ASSERT_NE(e.flags & flag_list, 0);
            const std::string previous = image(e);
            e.cursor.offset = 0;  // on "ALPHA", the first name listed
            ready();
            const std::string expected = c.done ? alpha_content() : previous;
            files::load(e);
            EXPECT_EQ(image(e), expected);
            // A load whose file opened clears the list bit; a failed open keeps it.
            const bool opened = c.done || (c.fault && c.fault->point != FaultPoint::open);
            EXPECT_EQ((e.flags & flag_list) != 0, !opened);
            break;
        }
        case Operation::save: {
            const std::vector<const char*> arguments = {"alpha"};
            shell::start_up(e, arguments);
            ASSERT_EQ(status_cells(e), loaded);
            track::set_scenery(e.track, static_cast<std::uint8_t>(track::scenery(e.track) + 1));
            e.keyboard.repeat_count = 3;
            ready();
            files::save(e);
            EXPECT_EQ(e.keyboard.repeat_count, 0);
            break;
        }
        case Operation::save_from_list: {
            shell::start_up(e, {});
            ASSERT_NE(e.flags & flag_list, 0);
            e.cursor.offset = 0;  // on "ALPHA"
            track::set_element(e.track, 3, 4, 6);
            e.keyboard.repeat_count = 3;
            ready();
            files::save(e);
            EXPECT_EQ(e.keyboard.repeat_count, 0);
            EXPECT_NE(e.flags & flag_list, 0);
            break;
        }
        case Operation::track_list: {
            const std::vector<const char*> arguments = {"-n"};
            shell::start_up(e, arguments);
            const std::string previous = status_cells(e);
            ready();
            files::track_list(e);
            EXPECT_NE(e.flags & flag_list, 0);
            // Neither the files that are no tracks nor a link leading out.
            EXPECT_EQ(listed(e), listing_with(c.alpha));
            EXPECT_EQ(status_cells(e), previous);
            break;
        }
        case Operation::font_vga:
        case Operation::font_hercules: {
            ready();
            shell::start_up(e, {});
            EXPECT_EQ(font_loaded(pc), c.done);
            break;
        }
        }
        if (c.status != untouched) {
            EXPECT_EQ(status_cells(e), c.status);
        }
        EXPECT_FALSE(e.files.current);
        if ((e.flags & core::editor_flags::mouse_active) != 0) {
            EXPECT_EQ(pc.mouse().counter(), 0);
        }

        Tree expected = before;
        if (saving && c.done) {
            expected[landing_of(c.alpha)] = image(e);
        }
        EXPECT_EQ(tree_of(dir_.path()), expected);
        EXPECT_EQ(tree_of(outside_.path()), outside_before) << "outside the directory";

        // A failed save leaves nothing in the way of the next: on a sound
        // disk it goes through.
        if (saving && !c.done && c.alpha == Alpha::file) {
            files::save(e);
            EXPECT_EQ(status_cells(e), saved);
            EXPECT_EQ(test_support::read_file(dir_ / "ALPHA.TRK"), image(e));
            EXPECT_FALSE(e.files.current);
        }
    }
    EXPECT_EQ(open_descriptors(), descriptors);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultMatrix, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& param_info) { return std::string(param_info.param.name); });

// Over a directory that cannot be opened every DOS call fails as on a missing
// drive: the list shows nothing but its bit is set, a load finds nothing.
TEST(FaultMatrixMissingDirectory, ListsNothingAndLoadsNothing) {
    platform::pc::Pc pc;
    const int descriptors = open_descriptors();
    {
        platform::dos::HostDos dos("/nonexistent/trkedit-faults");
        core::Editor e(platform::Services{pc, dos});
        shell::start_up(e, {});
        EXPECT_NE(e.flags & core::editor_flags::track_list, 0);
        EXPECT_EQ(display::page_byte(e, 0), ' ');
        EXPECT_FALSE(pc.font().user[0]);
        files::load(e);
        EXPECT_EQ(status_cells(e), not_found);
        EXPECT_NE(e.flags & core::editor_flags::track_list, 0);
        files::save(e);
        EXPECT_EQ(status_cells(e), write_error);
    }
    EXPECT_EQ(open_descriptors(), descriptors);
}

// The rescue of an unsaved track takes the first rescue track it may write:
// one whose name is a link out of the directory is passed over, whether the
// link leads to a file or to nothing, and the file outside stays as it was.
TEST(FaultMatrixRescue, PassesOverRescueTracksThatLeadOutside) {
    test_support::TempDir dir;
    test_support::TempDir outside;
    test_support::write_file(outside / "victim.trk", track_bytes('o'));
    fs::create_symlink(fs::path("..") / outside.path().filename() / "RESCUE.TRK", dir / "RESCUE.TRK");
    fs::create_symlink(outside / "victim.trk", dir / "RESCUE1.TRK");
    const Tree before = tree_of(dir.path());
    const Tree outside_before = tree_of(outside.path());

    platform::pc::Pc pc;
    platform::dos::HostDos dos(dir.path());
    core::Editor e(platform::Services{pc, dos});
    track::set_terrain(e.track, 0, 0, 1);
    const auto rescued = additions::rescue_unsaved_track(e);

    ASSERT_EQ(rescued.outcome, additions::RescueResult::Outcome::kept);
    Tree expected = before;
    expected[rescued.name] = image(e);
    EXPECT_EQ(tree_of(dir.path()), expected);
    EXPECT_EQ(before.count(rescued.name), 0u) << rescued.name;
    EXPECT_EQ(tree_of(outside.path()), outside_before);
}

}  // namespace
}  // namespace faults_test
