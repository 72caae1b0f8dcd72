#pragma once
// The editor's one and only state: every subsystem keeps its part here, and
// every operation works on it. A test makes a fresh one for each case.

#include <cstdint>

#include "core/editor_flags.hpp"
#include "display/display_state.hpp"
#include "display/message_table.hpp"
#include "display/text_page.hpp"
#include "files/file_state.hpp"
#include "platform/services.hpp"
#include "shell/cursor_state.hpp"
#include "shell/keyboard_state.hpp"
#include "track/panel_table.hpp"
#include "track/picked_cell.hpp"
#include "track/track_image.hpp"

namespace core {

struct Editor {
    explicit Editor(platform::Services services) : pc(services.pc), dos(services.dos) {}
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    platform::PcServices& pc;
    platform::DosServices& dos;

    shell::Keyboard keyboard;           // KeyCode, RepeatCount
    shell::Cursor cursor;               // CursorOffset, CursorStep, column, row
    track::TrackImage track;            // the one copy of the track
    track::PanelTable panel = track::initial_panel_table;
    track::PickedCell picked;           // PickedCell
    display::TextPage page;             // where the TextPage lives
    std::uint16_t print_position = 0;   // where the status print writes next
    display::MessageTable messages;     // with the FileNameBuffer as entry 0
    display::DisplayState display;      // DisplayType, CRTC port, SavedMode, font buffer
    std::uint8_t flags = 0;             // EditorFlags
    files::FileState files;             // the current file, the search record
    bool ended = false;                 // the main loop has seen Alt-X
};

}  // namespace core
