#include "additions/restored_page.hpp"

#include "core/editor.hpp"
#include "display/mouse.hpp"
#include "display/status_print.hpp"
#include "display/text_page.hpp"
#include "track/draw.hpp"

namespace additions {

void show_restored(core::Editor& e, const std::array<std::uint8_t, 11>& message) {
    // A track list on the page belongs to the track before; like a load,
    // the redraw takes it down.
    e.flags = static_cast<std::uint8_t>(e.flags & ~core::editor_flags::track_list);
    display::hide_mouse(e);
    track::full_redraw(e);
    e.print_position = display::status_offset;
    display::status_print(e, message.data());
    display::show_mouse(e);
}

}  // namespace additions
