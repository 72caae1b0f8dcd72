#pragma once
// The MessageTable: the FileNameBuffer, the two open modes and the status
// messages. Entries 0 and 10 change at run time and are fixed-size buffers.

#include <array>
#include <cstdint>

namespace display {

enum class Message : std::uint8_t {
    file_name = 0,   // the FileNameBuffer; never printed
    read_mode = 1,   // "rb"
    write_mode = 2,  // "wb"
    not_found = 3,   // "NOT FOUND!"
    modified = 4,    // "MODIFIED !"
    write_error = 5, // "WRITE ERR!"
    loaded = 6,      // " LOADED " FBh " "
    saved = 7,       // "  SAVED " FBh " "
    cannot_run = 8,  // "CANNOT RUN"
    return_ok = 9,   // "RETURN OK"
    error = 10,      // " ERROR    " with its number field at 7..9
};

struct MessageTable {
    // Entry 0: 8 name characters, the dot, 3 extension characters, NUL.
    std::array<std::uint8_t, 13> file_name_buffer = {'d', 'e', 'f', 'a', 'u', 'l', 't',
                                                     ' ', '.', ' ', ' ', ' ', 0};
    // Entry 10: " ERROR" and a three-character number field.
    std::array<std::uint8_t, 11> error = {' ', 'E', 'R', 'R', 'O', 'R', ' ', ' ', ' ', ' ', 0};
};

// The NUL-terminated bytes of an entry.
const std::uint8_t* message_text(const MessageTable& table, Message message);

}  // namespace display
