/*
 * Turns a Message into a pointer to NUL-terminated bytes. Fixed texts are constants that last for
 * the whole program, while file_name and error point into the caller's table, so those two show
 * later changes to it and must not outlive it.
 */
#include "display/message_table.hpp"

namespace display {
namespace {

constexpr char read_mode[] = "rb";
constexpr char write_mode[] = "wb";
constexpr char not_found[] = "NOT FOUND!";
constexpr char modified[] = "MODIFIED !";
constexpr char write_error[] = "WRITE ERR!";
// Written as bytes because FBh does not fit a signed char; the final 0, which a string literal
// adds by itself, must then be spelled out.
constexpr std::uint8_t loaded[] = {0x20, 0x4C, 0x4F, 0x41, 0x44, 0x45, 0x44, 0x20, 0xFB, 0x20, 0};
constexpr std::uint8_t saved[] = {0x20, 0x20, 0x53, 0x41, 0x56, 0x45, 0x44, 0x20, 0xFB, 0x20, 0};
constexpr char cannot_run[] = "CANNOT RUN";
constexpr char return_ok[] = "RETURN OK";

const std::uint8_t* bytes(const char* text) { return reinterpret_cast<const std::uint8_t*>(text); }

}  // namespace

const std::uint8_t* message_text(const MessageTable& table, Message message) {
    switch (message) {
    case Message::file_name: return table.file_name_buffer.data();
    case Message::read_mode: return bytes(read_mode);
    case Message::write_mode: return bytes(write_mode);
    case Message::not_found: return bytes(not_found);
    case Message::modified: return bytes(modified);
    case Message::write_error: return bytes(write_error);
    case Message::loaded: return loaded;
    case Message::saved: return saved;
    case Message::cannot_run: return bytes(cannot_run);
    case Message::return_ok: return bytes(return_ok);
    case Message::error: return table.error.data();
    }
    // Reached only by a value outside the enumeration, such as 11.
    return bytes(not_found);
}

}  // namespace display
