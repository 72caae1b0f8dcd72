/*
 * Tells what a page cell is from its position alone: left of the panel it is a track square read
 * from the TrackImage; from the panel's first column on, the row picks the part of the panel and
 * the field that takes its code. Name, scenery and legend cells report only kind and position.
 */
#include "additions/cell_facts.hpp"

#include "core/editor.hpp"
#include "display/text_page.hpp"
#include "track/panel_table.hpp"
#include "track/track_image.hpp"

namespace additions {

platform::GuideCell cell_facts(const core::Editor& e, std::uint8_t column, std::uint8_t row) {
    using Kind = platform::GuideCell::Kind;
    platform::GuideCell cell;
    cell.column = column;
    cell.row = row;
    if (column < track::panel_first_column) {
        cell.kind = Kind::grid;
        cell.element = track::element(e.track, column, row);
        cell.terrain = track::terrain(e.track, column, row);
        return cell;
    }
    const std::uint8_t code = e.panel[row][column - track::panel_first_column];
    if (row == 0) {
        cell.kind = Kind::name_field;
    } else if (row == 1) {
        cell.kind = Kind::scenery_field;
    } else if (row <= track::last_text_row) {
        // The tests run from the top row down, so each needs only its lower edge.
        cell.kind = Kind::legend;
    } else if (row <= track::last_terrain_row) {
        cell.kind = Kind::terrain_palette;
        cell.terrain = code;
    } else if (row < display::status_row) {
        cell.kind = Kind::element_palette;
        cell.element = code;
    } else {
        cell.kind = Kind::status_cells;
        cell.element = code;
    }
    return cell;
}

}  // namespace additions
