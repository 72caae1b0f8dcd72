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
void show_grid_change(core::Editor& e, const track::TrackImage& before, const std::uint8_t* own_message) {
    display::hide_mouse(e);
    draw_changed_cells(e, before);
    if (own_message != nullptr) {
        e.print_position = display::status_offset;
        display::status_print(e, own_message);
    } else {
        display::show_status(e, display::Message::modified);
    }
    display::show_mouse(e);
}

}  // namespace

std::optional<GridArea> Blocks::block(const core::Editor& e) const {
    if (!mark_) {
        return std::nullopt;
    }
    return area_between(*mark_, held_to_grid(e.cursor.column, e.cursor.row));
}

void Blocks::act(core::Editor& e, std::uint16_t key, GridCell typed_at, const platform::HostFileView& dos,
                 bool repeated) {
    if (repeated && key != paste_key && key != fill_key) {
        return;
    }
    const std::optional<GridArea> area =
        mark_ ? std::optional(area_between(*mark_, held_to_grid(typed_at.column, typed_at.row))) : std::nullopt;
    switch (key) {
    case block_key: toggle_mark(typed_at); break;
    case copy_key:
        if (area) {
            copy(e, *area);
        }
        break;
    case cut_key:
        if (area) {
            cut(e, *area);
        }
        break;
    case paste_key: paste_at(e, typed_at); break;
    case fill_key: fill(e, area, typed_at); break;
    case new_track_key: new_track(e, dos); break;
    default: break;
    }
}

void Blocks::toggle_mark(GridCell typed_at) {
    if (mark_) {
        mark_.reset();
    } else if (on_grid(typed_at.column, typed_at.row)) {
        mark_ = typed_at;
    }
}

void Blocks::drag(core::Editor& e, GridCell from, GridCell to) {
    if (!on_grid(from.column, from.row)) {
        return;
    }
    mark_ = from;
    const GridCell end = held_to_grid(to.column, to.row);
    e.cursor.column = end.column;
    e.cursor.row = end.row;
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
    clipboard_ = copy_area(e.track, area);
    const track::TrackImage before = e.track;
    clear_area(e.track, area);
    show_grid_change(e, before, nullptr);
}

void Blocks::paste_at(core::Editor& e, GridCell typed_at) {
    if (clipboard_.empty() || !on_grid(typed_at.column, typed_at.row)) {
        return;
    }
    const track::TrackImage before = e.track;
    paste(e.track, clipboard_, typed_at);
    show_grid_change(e, before, nullptr);
}

void Blocks::fill(core::Editor& e, std::optional<GridArea> area, GridCell typed_at) {
    const Placement placement = picked_placement(e);
    const track::TrackImage before = e.track;
    if (area) {
        fill_area(e.track, *area, placement);
    } else if (on_grid(typed_at.column, typed_at.row)) {
        bucket_fill(e.track, typed_at, placement);
    } else {
        return;
    }
    show_grid_change(e, before, nullptr);
}

void Blocks::new_track(core::Editor& e, const platform::HostFileView& dos) {
    const std::optional<NameField> name = free_new_name(dos);
    if (!name) {
        return;
    }
    mark_.reset();
    start_new_track(e, *name);
    // Like a load, the new track takes a track list on the page down.
    show_restored(e, new_track_message);
}

}  // namespace additions
