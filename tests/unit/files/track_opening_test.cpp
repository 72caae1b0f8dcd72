// Which name a load takes from the page, what it leaves in the FileNameBuffer
// and the name field, and which file it then opens.

#include <array>
#include <ostream>
#include <vector>

#include "editor_fixture.hpp"
#include "files/load_save.hpp"

namespace files_test {
namespace {

struct Text {
    std::uint8_t column, row;
    std::string_view text;
};

struct NameCase {
    const char* what;
    bool listed;                // the track list is on the page
    std::vector<Text> page;
    std::uint8_t column, row;   // the cursor
    std::string_view name;      // the 8 name characters of the FileNameBuffer afterwards
    std::uint8_t loaded;        // the mark of the track loaded; 0: "NOT FOUND!"
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }
};

using namespace std::string_view_literals;

class TrackOpening : public EditorTest, public testing::WithParamInterface<NameCase> {};

TEST_P(TrackOpening, TakesTheNameFromThePageAndOpensThatFile) {
    const NameCase& c = GetParam();
    track_file("charlie.trk", 1);
    track_file("default.trk", 2);
    track_file("bravo.trk", 3);
    track_file("ab.trk", 4);
    track_file("abcdef.trk", 5);
    track_file("city.trk", 6);
    for (const Text& t : c.page) {
        put(t.column, t.row, t.text);
    }
    if (c.listed) {
        e.flags |= core::editor_flags::track_list;
    }
    e.cursor.column = c.column;
    e.cursor.row = c.row;
    e.cursor.offset = static_cast<std::int16_t>(display::cell_offset(c.column, c.row));
    const track::PanelRow panel_before = e.panel[0];

    files::load(e);

    const auto& buffer = e.messages.file_name_buffer;
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(buffer.data()), 8), c.name);
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(buffer.data()) + 8, 5), ".trk\0"sv);
    const bool taken = c.name != "default "sv;
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(e.panel[0][2 + i], taken ? static_cast<std::uint8_t>(c.name[i]) : panel_before[2 + i]);
    }
    EXPECT_EQ(status_cells(e), c.loaded != 0 ? " LOADED \xFB " : "NOT FOUND!");
    EXPECT_EQ(e.track.bytes.back(), c.loaded);
    EXPECT_FALSE(e.files.current);
}

INSTANTIATE_TEST_SUITE_P(
    Names, TrackOpening,
    testing::Values(
        NameCase{"field_default", false, {}, 0, 0, "default ", 2},
        NameCase{"field_typed_over", false, {{32, 0, "DEFAULT "}}, 0, 0, "DEFAULT ", 2},
        NameCase{"field_lower_case", false, {{32, 0, "ab      "}}, 0, 0, "AB      ", 4},
        NameCase{"field_first_cell_blank", false, {{32, 0, " ab     "}}, 0, 0, "default ", 2},
        NameCase{"field_control_code_first", false, {{32, 0, "\x1B" "ab     "}}, 0, 0, "default ", 2},
        NameCase{"field_leaving_the_directory", false, {{32, 0, "../CITY "}}, 0, 0, "../CITY ", 0},
        NameCase{"list_fourth_letter", true, {{0, 0, "BRAVO    CHARLIE"}}, 12, 0, "CHARLIE ", 1},
        NameCase{"list_first_blank_after_a_name", true, {{0, 0, "BRAVO    CHARLIE"}}, 16, 0, "CHARLIE ", 1},
        NameCase{"list_blank_between_names", true, {{0, 0, "BRAVO    CHARLIE"}}, 6, 0, "default ", 2},
        NameCase{"list_column_0_whatever_lies_left", true, {{39, 0, "X"}, {0, 1, "AB"}}, 1, 1, "AB      ", 4},
        NameCase{"list_name_runs_into_next_row", true, {{37, 0, "ABC"}, {0, 1, "DEF"}}, 38, 0, "ABCDEF  ", 5},
        NameCase{"list_past_the_page_end_reads_blanks", true, {{38, 29, "AB"}}, 39, 29, "AB      ", 4},
        NameCase{"list_stops_right_of_the_colon", true, {{30, 0, "F:BRAVO   "}}, 34, 0, "BRAVO   ", 3},
        // The zero bytes of a short scenery name end the name: DOS is given
        // "CITY" with no extension, so city.trk is not it.
        NameCase{"list_scenery_field_zero_bytes", true, {{30, 1, "H:CITY\0\0\0\0"sv}}, 33, 1, "CITY\0\0\0\0"sv, 0}),
    [](const testing::TestParamInfo<NameCase>& param_info) { return std::string(param_info.param.what); });

}  // namespace
}  // namespace files_test
