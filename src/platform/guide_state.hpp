#pragma once
// What the guide beside the page shows, as the session hands it to the
// monitor after every pass: plain facts, so that a front-end never sees the
// editor. guide_text.hpp makes the words every front-end shows from it.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/grid_area.hpp"

namespace platform {

// What one cell of the page is, and the codes it holds.
struct GuideCell {
    enum class Kind : std::uint8_t {
        grid,             // element and terrain of a track square
        name_field,       // row 0 of the panel
        scenery_field,    // row 1
        legend,           // rows 2..6
        terrain_palette,  // rows 7 and 8: terrain
        element_palette,  // rows 9..28: element
        status_cells,     // row 29: element, as a source for placing
    };
    Kind kind = Kind::grid;
    std::uint8_t column = 0;
    std::uint8_t row = 0;
    std::uint8_t element = 0;
    std::uint8_t terrain = 0;
    friend bool operator==(const GuideCell&, const GuideCell&) = default;
};

// What the next save does to the file it writes.
enum class SaveTarget : std::uint8_t {
    new_file,          // no file of that name yet
    this_tracks_file,  // the file the track was loaded from or saved to
    another_track,     // a file that holds another track: its bytes are kept first
    no_file_name,      // the name there is none a file may have: the save is refused
    refused,           // the save will be refused, for the reason the guide is given
};

// A command of the additions that did nothing, and why: the editor's own
// commands say nothing then, and so the guide says it for them.
enum class NotDone : std::uint8_t {
    none,
    new_names_taken,   // Alt-N: every NEWn names a file
    clipboard_empty,   // Alt-V before anything was copied
    no_block_to_copy,  // Alt-C with no block marked
    no_block_to_cut,   // Alt-K with no block marked
    mark_off_grid,     // Alt-B with the cursor on the panel
    paste_off_grid,    // Alt-V with the cursor on the panel
    fill_off_grid,     // Alt-F with no block and the cursor on the panel
};

struct GuideState {
    bool shown = true;        // F1 shows and hides it
    GuideCell cursor;         // the cell under the cursor
    GuideCell picked;         // the PickedCell, with what it holds now
    std::string file;         // the track's file (loaded from or saved to) as the host names it (UTF-8)
    bool file_exists = false; // the track has such a file
    bool unsaved = false;     // the track in memory differs from what that file held, or is an edited new track
    std::string target;       // the file the next Alt-L or Alt-S opens, as the host names it, else the name a save makes
    SaveTarget target_kind = SaveTarget::new_file;
    std::string target_refusal;  // why the next save will be refused, as it will say; empty when it will not
    std::string kept;         // where the last save kept the track it replaced; empty when it replaced none
    bool track_list = false;  // the track list is on the page
    std::string failure;      // why the failure in the status cells happened; empty when none stands there
    NotDone not_done = NotDone::none;  // the last command, when it did nothing
    // What surprises a newcomer, told where it happens:
    std::uint8_t pending_count = 0;     // a count typed, its key not yet: the reader waits for it
    bool no_step = false;               // CursorStep is 0, as a click leaves it
    std::optional<int> game_exit_code;  // the status cells show ERROR n after the game
    std::optional<GridArea> block;      // the block; the monitor shows its cells, guide or not
    std::uint8_t clipboard_width = 0;   // 0 while nothing was copied
    std::uint8_t clipboard_height = 0;
    friend bool operator==(const GuideState&, const GuideState&) = default;
};

}  // namespace platform
