/*
 * Runs the block commands on the track held in the editor. act measures the block from mark_ to
 * the cell the key was typed on, then passes it to one command; cut, paste and fill copy the track
 * first, edit e.track, and let show_grid_change redraw the difference. The clipboard is filled by
 * copy and cut, and outlives the mark. Commands that cannot act return a NotDone reason and leave
 * the track as it was.
 */
#include "additions/blocks.hpp"

#include "additions/changed_cells.hpp"
#include "additions/fill.hpp"
#include "additions/new_track.hpp"
#include "additions/restored_page.hpp"
#include "core/editor.hpp"
#include "display/mouse.hpp"
#include "display/status_print.hpp"
#include "shell/cursor.hpp"

namespace additions {
namespace {

// The grid drawn where it changed, and the status cells told, with the
// pointer hidden once around both.
void show_grid_change(core::Editor& e, const track::TrackImage& before) {
    display::hide_mouse(e);
    draw_changed_cells(e, before);
    display::show_status(e, display::Message::modified);
    display::show_mouse(e);
}

}  // namespace

// Unlike act, this measures to where the cursor stands now, so it may differ from the area a key
// used.
std::optional<GridArea> Blocks::block(const core::Editor& e) const {
    if (!mark_) {
        return std::nullopt;
    }
    return area_between(*mark_, held_to_grid(e.cursor.column, e.cursor.row));
}

NotDone Blocks::act(core::Editor& e, std::uint16_t key, GridCell typed_at, const platform::HostFileView& dos,
                    bool repeated) {
    if (repeated && key != paste_key && key != fill_key) {
        return NotDone::none;
    }
    // Held to the grid, so a key typed off it still gets a block once a mark is set, where a paste
    // there is refused.
    const std::optional<GridArea> area =
        mark_ ? std::optional(area_between(*mark_, held_to_grid(typed_at.column, typed_at.row))) : std::nullopt;
    switch (key) {
    case block_key: return toggle_mark(typed_at);
    case copy_key:
        if (!area) {
            return NotDone::no_block_to_copy;
        }
        copy(e, *area);
        return NotDone::none;
    case cut_key:
        if (!area) {
            return NotDone::no_block_to_cut;
        }
        cut(e, *area);
        return NotDone::none;
    case paste_key: return paste_at(e, typed_at);
    case fill_key: return fill(e, area, typed_at);
    case new_track_key: return new_track(e, dos);
    default: return NotDone::none;
    }
}

NotDone Blocks::toggle_mark(GridCell typed_at) {
    // Tested first, so a mark can be taken off even while the cursor is off the grid.
    if (mark_) {
        mark_.reset();
    } else if (on_grid(typed_at.column, typed_at.row)) {
        mark_ = typed_at;
    } else {
        return NotDone::mark_off_grid;
    }
    return NotDone::none;
}

void Blocks::drag(core::Editor& e, GridCell from, GridCell to) {
    if (!on_grid(from.column, from.row)) {
        return;
    }
    mark_ = from;
    const GridCell end = held_to_grid(to.column, to.row);
    e.cursor.column = end.column;
    e.cursor.row = end.row;
    // offset is derived from the column and row, so it has to be set again whenever they are.
    e.cursor.offset = static_cast<std::int16_t>(display::cell_offset(end.column, end.row));
    e.cursor.step = 0;
    shell::update_cursor(e);
}

void Blocks::copy(core::Editor& e, GridArea area) {
    clipboard_ = copy_area(e.track, area);
    display::hide_mouse(e);
    e.print_position = display::status_offset;
    display::status_print(e, copied_message.data());
    display::show_mouse(e);
}

void Blocks::cut(core::Editor& e, GridArea area) {
    // The copy must come before clear_area, or the clipboard would hold the cleared cells.
    clipboard_ = copy_area(e.track, area);
    const track::TrackImage before = e.track;
    clear_area(e.track, area);
    show_grid_change(e, before);
}

NotDone Blocks::paste_at(core::Editor& e, GridCell typed_at) {
    if (clipboard_.empty()) {
        return NotDone::clipboard_empty;
    }
    if (!on_grid(typed_at.column, typed_at.row)) {
        return NotDone::paste_off_grid;
    }
    const track::TrackImage before = e.track;
    paste(e.track, clipboard_, typed_at);
    show_grid_change(e, before);
    return NotDone::none;
}

NotDone Blocks::fill(core::Editor& e, std::optional<GridArea> area, GridCell typed_at) {
    const Placement placement = picked_placement(e);
    const track::TrackImage before = e.track;
    // A block takes precedence over the bucket: with a mark set, the typed cell serves only as the
    // block's other corner.
    if (area) {
        fill_area(e.track, *area, placement);
    } else if (on_grid(typed_at.column, typed_at.row)) {
        bucket_fill(e.track, typed_at, placement);
    } else {
        return NotDone::fill_off_grid;
    }
    show_grid_change(e, before);
    return NotDone::none;
}

NotDone Blocks::new_track(core::Editor& e, const platform::HostFileView& dos) {
    // The name is sought before anything changes, so when none is free the mark and the track
    // stay.
    const std::optional<NameField> name = free_new_name(dos);
    if (!name) {
        return NotDone::new_names_taken;
    }
    mark_.reset();
    start_new_track(e, *name);
    // Like a load, the new track takes a track list on the page down.
    show_restored(e, new_track_message);
    return NotDone::none;
}

}  // namespace additions
