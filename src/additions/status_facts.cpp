/*
 * Reads facts back from the editor's text page by comparing the status cells with the messages'
 * own text. Both lookups go through one cell reader and change nothing, so an answer holds only
 * until those cells are written again.
 */
#include "additions/status_facts.hpp"

#include <array>
#include <cstdint>

#include "core/editor.hpp"
#include "display/text_page.hpp"

namespace additions {
namespace {

// The messages after which the guide says why.
constexpr std::array<display::Message, 3> failure_messages = {
    display::Message::not_found, display::Message::write_error, display::Message::cannot_run};

// A cell takes two bytes and its character is the first: cell 3 is read at offset 6 from the
// status area's start.
std::uint8_t status_char(const core::Editor& e, std::uint16_t i) {
    return display::page_byte(e, static_cast<std::uint16_t>(display::status_offset + 2 * i));
}

// Compares up to the message's closing zero; cells after that are not looked at.
bool status_shows(const core::Editor& e, display::Message message) {
    const std::uint8_t* text = display::message_text(e.messages, message);
    for (std::uint16_t i = 0; text[i] != 0; ++i) {
        if (status_char(e, i) != text[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<display::Message> failure_in_status(const core::Editor& e) {
    for (const display::Message message : failure_messages) {
        if (status_shows(e, message)) {
            return message;
        }
    }
    return std::nullopt;
}

std::optional<int> game_exit_code_in_status(const core::Editor& e) {
    // " ERROR n": the number field of the message follows its seven
    // characters.
    const std::uint8_t* error = display::message_text(e.messages, display::Message::error);
    for (std::uint16_t i = 0; i < 7; ++i) {
        if (status_char(e, i) != error[i]) {
            return std::nullopt;
        }
    }
    int code = 0;
    bool digits = false;
    // Cells that are no digit are skipped, so "12 " gives 1, then 12, and the blank changes
    // nothing.
    for (std::uint16_t i = 7; i < 10; ++i) {
        const std::uint8_t c = status_char(e, i);
        if (c >= '0' && c <= '9') {
            code = code * 10 + (c - '0');
            digits = true;
        }
    }
    return digits ? std::optional<int>(code) : std::nullopt;
}

}  // namespace additions
