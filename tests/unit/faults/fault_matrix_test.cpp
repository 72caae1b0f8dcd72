// The fault matrix: each file operation of the editor (load, save, track
// list, font read) with a critical error or an ordinary errno at each step of
// the disk (open, read, write, close, and the save's fsync and rename). Each
// case gives its message and state, leaks no descriptor and leaves every
// track file that was there byte for byte (but the one a save completed).

#include <dirent.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "display/text_page.hpp"
#include "dos/temp_dir.hpp"
#include "files/load_save.hpp"
#include "files/track_list.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/pc/pc.hpp"
#include "core/editor.hpp"
#include "shell/main_loop.hpp"
#include "track/track_image.hpp"

namespace {

using platform::dos::Fault;
using platform::dos::FaultPoint;

enum class Operation { load, load_from_list, save, track_list, font_vga, font_hercules };

constexpr std::string_view not_found = "NOT FOUND!";
constexpr std::string_view write_error = "WRITE ERR!";
constexpr std::string_view loaded = " LOADED \xFB ";
constexpr std::string_view saved = "  SAVED \xFB ";
constexpr std::string_view untouched = "";  // the status cells as before

struct Case {
    const char* name;
    Operation operation;
    std::optional<Fault> fault;
    std::string_view status;
    bool done;  // load: the TrackImage is the file's; save: the file is the TrackImage;
                // list: the names are shown; font: the font is loaded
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
    // Load of the listed name under the cursor: the list bit goes only when the file opened.
    {"list_load_clean", Operation::load_from_list, std::nullopt, loaded, true},
    {"list_load_open_enoent", Operation::load_from_list, Fault::fail(FaultPoint::open, ENOENT), not_found, false},
    {"list_load_open_eio", Operation::load_from_list, Fault::fail(FaultPoint::open, EIO), not_found, false},
    {"list_load_read_eio", Operation::load_from_list, Fault::fail(FaultPoint::read, EIO), not_found, false},
    {"list_load_close_eio", Operation::load_from_list, Fault::fail(FaultPoint::close, EIO), loaded, true},
    // Save of a changed track under "alpha".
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
    // The track list opens, reads, writes and closes no file: an armed fault changes nothing.
    {"list_clean", Operation::track_list, std::nullopt, untouched, true},
    {"list_open_eio", Operation::track_list, Fault::fail(FaultPoint::open, EIO), untouched, true},
    {"list_read_eio", Operation::track_list, Fault::fail(FaultPoint::read, EIO), untouched, true},
    {"list_write_enospc", Operation::track_list, Fault::fail(FaultPoint::write, ENOSPC), untouched, true},
    {"list_close_eio", Operation::track_list, Fault::fail(FaultPoint::close, EIO), untouched, true},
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

int open_descriptors() {
    DIR* dir = ::opendir("/proc/self/fd");
    int count = 0;
    while (const dirent* entry = ::readdir(dir)) {
        count += entry->d_name[0] != '.' ? 1 : 0;
    }
    ::closedir(dir);
    return count - 1;
}

std::string track_bytes(char salt) {
    std::string bytes(track::track_size, salt);
    for (std::size_t i = 0; i < bytes.size(); i += 7) {
        bytes[i] = static_cast<char>(i * 3 + 1);
    }
    return bytes;
}

std::string font_bytes() {
    std::string bytes(4096, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 131 + 17);
    }
    return bytes;
}

std::string status(const core::Editor& e) {
    std::string text;
    for (std::uint16_t i = 0; i < 10; ++i) {
        text += static_cast<char>(display::page_byte(e, static_cast<std::uint16_t>(display::status_offset + 2 * i)));
    }
    return text;
}

std::string image(const core::Editor& e) { return {e.track.bytes.begin(), e.track.bytes.end()}; }

bool font_loaded(const platform::pc::Pc& pc) {
    if (pc.profile().family == platform::pc::AdapterFamily::hercules) {
        return pc.view().ram_font;
    }
    return pc.font().user[0] && pc.font().user[255];
}

class FaultMatrix : public testing::TestWithParam<Case> {
protected:
    FaultMatrix() {
        dos_test::write_file(dir_ / "ALPHA.TRK", track_bytes('a'));
        dos_test::write_file(dir_ / "beta.trk", track_bytes('b'));
        dos_test::write_file(dir_ / "zarvel.evf", font_bytes());
        for (const std::string& name : dos_test::names_in(dir_.path())) {
            before_[name] = *dos_test::read_file(dir_ / name);
        }
    }

    dos_test::TempDir dir_;
    std::map<std::string, std::string> before_;
};

TEST_P(FaultMatrix, GivesItsMessageAndStateLeaksNothingAndKeepsTheFiles) {
    const Case& c = GetParam();
    const bool hercules = c.operation == Operation::font_hercules;
    platform::pc::Pc pc(hercules ? platform::pc::hercules_profile : platform::pc::vga_profile, true);
    const int descriptors = open_descriptors();
    std::optional<std::string> changed_file;
    {
        platform::dos::HostDos dos(dir_.path());
        core::Editor e(platform::Services{pc, dos});
        const auto flag_list = core::editor_flags::track_list;
        const auto arm = [&] {
            if (c.fault) {
                dos.inject(*c.fault);
            }
        };

        switch (c.operation) {
        case Operation::load: {
            const std::vector<const char*> arguments = {"beta"};
            shell::start_up(e, arguments);
            ASSERT_EQ(status(e), loaded);
            // The name field now says "alpha".
            e.print_position = display::name_field_offset;
            for (const char ch : std::string("ALPHA   ")) {
                display::set_page_byte(e, e.print_position, static_cast<std::uint8_t>(ch));
                e.print_position = static_cast<std::uint16_t>(e.print_position + 2);
            }
            const std::string previous = image(e);
            arm();
            files::load(e);
            EXPECT_EQ(image(e), c.done ? before_["ALPHA.TRK"] : previous);
            EXPECT_EQ(e.flags & flag_list, 0);
            break;
        }
        case Operation::load_from_list: {
            shell::start_up(e, {});
            ASSERT_NE(e.flags & flag_list, 0);
            const std::string previous = image(e);
            e.cursor.offset = 0;  // on "ALPHA", the first name listed
            arm();
            files::load(e);
            EXPECT_EQ(image(e), c.done ? before_["ALPHA.TRK"] : previous);
            // A load whose file opened clears the list bit; a failed open keeps it.
            const bool opened = !c.fault || c.fault->point != FaultPoint::open;
            EXPECT_EQ((e.flags & flag_list) != 0, !opened);
            break;
        }
        case Operation::save: {
            const std::vector<const char*> arguments = {"alpha"};
            shell::start_up(e, arguments);
            ASSERT_EQ(status(e), loaded);
            track::set_scenery(e.track, static_cast<std::uint8_t>(track::scenery(e.track) + 1));
            arm();
            files::save(e);
            if (c.done) {
                changed_file = image(e);
            }
            break;
        }
        case Operation::track_list: {
            const std::vector<const char*> arguments = {"-n"};
            shell::start_up(e, arguments);
            const std::string previous = status(e);
            arm();
            files::track_list(e);
            EXPECT_NE(e.flags & flag_list, 0);
            EXPECT_EQ(display::page_byte(e, 0), 'A');
            EXPECT_EQ(display::page_byte(e, display::cell_offset(9, 0)), 'B');
            EXPECT_EQ(status(e), previous);
            break;
        }
        case Operation::font_vga:
        case Operation::font_hercules: {
            arm();
            shell::start_up(e, {});
            EXPECT_EQ(font_loaded(pc), c.done);
            break;
        }
        }
        if (c.status != untouched) {
            EXPECT_EQ(status(e), c.status);
        }
        EXPECT_FALSE(e.files.current);
        if ((e.flags & core::editor_flags::mouse_active) != 0) {
            EXPECT_EQ(pc.mouse().counter(), 0);
        }
    }
    EXPECT_EQ(open_descriptors(), descriptors);

    for (const auto& [name, bytes] : before_) {
        const std::string expected = changed_file && name == "ALPHA.TRK" ? *changed_file : bytes;
        EXPECT_EQ(dos_test::read_file(dir_ / name), expected) << name;
    }
    std::vector<std::string> names;
    for (const auto& entry : before_) {
        names.push_back(entry.first);
    }
    EXPECT_EQ(dos_test::names_in(dir_.path()), names) << "a file appeared or went";
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultMatrix, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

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
        EXPECT_EQ(status(e), not_found);
        EXPECT_NE(e.flags & core::editor_flags::track_list, 0);
        files::save(e);
        EXPECT_EQ(status(e), write_error);
    }
    EXPECT_EQ(open_descriptors(), descriptors);
}

}  // namespace
